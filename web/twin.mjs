// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch run on the page's module: the command-line twin (cli.mjs)
// and its test share it, so that the test runs many offsets in one process.
import { dirname } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

export const kPouziti =
  'Usage: node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]\n';

// What trefomat-batch run prints below a refused command line, so that the
// twin's refusals are its bytes too.
const kPouzitiDavky =
  'Usage: trefomat-batch run [--ticks N] [--divergence | --state] [--start S]\n' +
  '                          [--offset-x D] [--offset-y D] [--precision P]\n' +
  "                          [--separator C] [--output FILE]\nSee 'trefomat-batch run --help'.\n";

/// The module, loaded from beside this file.
export async function nactiModul() {
  // The glue, an ES module, still reaches Node through CommonJS's names.
  globalThis.__dirname = dirname(fileURLToPath(import.meta.url));
  globalThis.require = createRequire(import.meta.url);
  const { default: nactiTrefomat } = await import('./trefomat.mjs');
  return nactiTrefomat();
}

class ChybaPouziti extends Error {}

// The batch tool's reader of the offsets' messages (Ctenar::Davka).
const kCtenarDavka = 1;

const kHodnoty = { '--ticks': 'ticks', '--offset-x': 'x', '--offset-y': 'y' };
// Options of trefomat-batch run that the twin leaves out: the module runs the
// float model alone and writes with '.' to standard output.
const kBezTwinu = ['--precision', '--separator', '--output'];
const kNapoveda = ['-h', '-?', '--help'];

// A value as the batch tool's messages show it: at most 41 UTF-16 units
// whole, otherwise the first 40 (39 where the 40th would split a pair) and
// an ellipsis. A JavaScript string counts what a QString counts.
function ukazka(text) {
  if (text.length <= 41) return text;
  const n = /[\uDC00-\uDFFF]/.test(text[40]) ? 39 : 40;
  return `${text.slice(0, n)}…`;
}
function proShell(a) {
  if (a !== '' && /^[A-Za-z0-9\-_.,:=+/@%]+$/.test(a)) return a;
  return `'${a.replaceAll("'", "'\\''")}'`;
}

/// The options as trefomat-batch run reads them, refused in the order and
/// words in which it refuses them: a switch given a value, a value missing
/// at the end, then each option in turn (--ticks, --offset-x, --offset-y),
/// then the first argument no option took; the offset's place on the table
/// is checked by the caller, last.
function rozeber(argumenty, m) {
  if (argumenty[0] !== 'run') throw new ChybaPouziti('the commands here are run and echo');
  const args = argumenty.slice(1);
  const konec = args.indexOf('--') < 0 ? args.length : args.indexOf('--');
  for (const a of args.slice(0, konec)) {
    const jmeno = a.split('=')[0];
    if (a.startsWith('--') && a.includes('=') && (jmeno === '--divergence' || jmeno === '--help'))
      throw new ChybaPouziti(`Unexpected value after '${jmeno}'.`);
  }
  const dano = { ticks: [], x: [], y: [] };
  const volby = { divergence: false, napoveda: false };
  const nevzato = [];
  for (let i = 0; i < args.length; ++i) {
    const a = args[i];
    if (i >= konec) {
      if (i > konec) nevzato.push({ a, zaPomlckami: true });
      continue;
    }
    const rovnase = a.startsWith('--') ? a.indexOf('=') : -1;
    const jmeno = rovnase < 0 ? a : a.slice(0, rovnase);
    if (jmeno === '--divergence') volby.divergence = true;
    else if (kNapoveda.includes(a)) volby.napoveda = true;
    else if (kHodnoty[jmeno] || kBezTwinu.includes(jmeno)) {
      if (kBezTwinu.includes(jmeno)) throw new ChybaPouziti(`the twin has no ${jmeno}: the page's module runs the float model alone and writes with '.' to standard output`);
      if (rovnase >= 0) dano[kHodnoty[jmeno]].push(a.slice(rovnase + 1));
      else if (i + 1 < args.length) dano[kHodnoty[jmeno]].push(args[++i]);
      else throw new ChybaPouziti(`Missing value after '${jmeno}'.`);
    } else nevzato.push({ a, zaPomlckami: false });
  }
  if (volby.napoveda) return volby;
  const jednou = (kam, jmeno, vychozi) => {
    if (dano[kam].length > 1) throw new ChybaPouziti(`option ${jmeno} is given more than once`);
    return dano[kam][0] ?? vychozi;
  };
  const ticks = jednou('ticks', '--ticks', '1000');
  const cislo = /^[+-]?[0-9]+$/.test(ticks) ? BigInt(ticks) : -1n;
  if (cislo < 0n || cislo >= 2n ** 63n || (ticks.startsWith('-') && cislo !== 0n))
    throw new ChybaPouziti(`--ticks takes a whole number of 0 or more, not "${ticks}"`);
  volby.ticks = Number(cislo);
  // Each coordinate read alone, x first, as the batch tool reads its options.
  volby.x = jednou('x', '--offset-x', '0.1');
  const vadaX = cteniPosunu(m, volby.x, '0');
  if (vadaX !== null && vadaX.vada === 0) throw new ChybaPouziti(odmitnuti(m, '--offset-x', volby.x, vadaX));
  volby.y = jednou('y', '--offset-y', '0');
  const vadaY = cteniPosunu(m, '0', volby.y);
  if (vadaY !== null && vadaY.vada === 1) throw new ChybaPouziti(odmitnuti(m, '--offset-y', volby.y, vadaY));
  if (nevzato.length) {
    const { a, zaPomlckami } = nevzato[0];
    if (!a.startsWith('-') || a === '-' || zaPomlckami)
      throw new ChybaPouziti(`unexpected argument: ${ukazka(proShell(a))}`);
    const jmeno = a.startsWith('--') ? a.split('=')[0] : a;
    const dlouha = jmeno.startsWith('--') && jmeno.length > 2 && jmeno[2] !== '-';
    throw new ChybaPouziti(`Unknown option '${ukazka(dlouha ? jmeno.slice(2) : jmeno)}'.`);
  }
  return volby;
}

// A coordinate that does not read: beyond what long double holds in the
// batch tool's own words, otherwise in the offsets' message.
function odmitnuti(m, jmeno, text, vada) {
  const u = m.allocateUTF8(text);
  try {
    const proc = m.UTF8ToString(m._mimoRozsah(u, delkaUTF8(text)));
    return proc ? `${jmeno} "${ukazka(text)}" ${proc}` : vada.text;
  } finally {
    m._free(u);
  }
}

// The bytes of text in UTF-8, which the module's readers take with it.
const delkaUTF8 = (text) => new TextEncoder().encode(text).length;

/// The offset read by the module with '.' as the separator: null when it
/// can start a run, otherwise the VadaPosunu and its message for the batch
/// tool's reader, which shows each value shortened as the batch tool does.
/// The offset read last is the one nastavPosun applies.
function cteniPosunu(m, x, y) {
  m._nastavOddelovac('.'.codePointAt(0));
  const texty = [x, y, ukazka(x), ukazka(y)].map((t) => m.allocateUTF8(t));
  const [ux, uy, kx, ky] = texty;
  try {
    const [dx, dy, dkx, dky] = [x, y, ukazka(x), ukazka(y)].map(delkaUTF8);
    const vada = m._ctiPosun(ux, dx, uy, dy);
    return vada < 0 ? null : { vada, text: m.UTF8ToString(m._textVady(vada, kCtenarDavka, kx, dkx, ky, dky)) };
  } finally {
    for (const u of texty) m._free(u);
  }
}

/// The batch tool's warnings of an offset that float rounds away or cannot
/// resolve on the table (its precision, single, is the twin's only one).
function varujPredPosuny(m, volby, chyba, prikaz = 'run') {
  for (const [slozka, jmeno, text] of [[0, '--offset-x', volby.x], [1, '--offset-y', volby.y]]) {
    const varovani = m._varovaniPosunu(slozka);
    if (varovani === 0) continue;
    const proc = varovani === 2 ? 'rounds away in single beside the table\'s coordinates'
      : 'lies below what single resolves beside the table\'s coordinates';
    chyba(`trefomat-batch: ${prikaz}: ${jmeno} ${text} ${proc} (1.53e-05 near 200); ` +
      `the run uses ${m.UTF8ToString(m._drzenyPosunStolu(slozka))}\n`);
  }
}

/// Runs argumenty (without the program name) on module m, handing standard
/// output to vypis (Buffers) and standard error to chyba (strings); returns
/// the exit status.
export function spustRun(m, argumenty, vypis, chyba) {
  let volby;
  try {
    volby = rozeber(argumenty, m);
    if (volby.napoveda) {
      vypis(Buffer.from(kPouziti));
      return 0;
    }
    const vada = cteniPosunu(m, volby.x, volby.y);
    if (vada !== null) throw new ChybaPouziti(vada.text);
  } catch (e) {
    if (!(e instanceof ChybaPouziti)) throw e;
    chyba(`trefomat-batch: ${e.message}\n${kPouzitiDavky}`);
    return 2;
  }
  const text = (ukazatel, delka) => Buffer.from(m.HEAPU8.subarray(ukazatel, ukazatel + delka));
  const hlaseni = (predpona) => {
    for (const radek of m.UTF8ToString(m._hlaseni()).split('\n').filter((r) => r))
      chyba(`trefomat-batch: ${predpona}${radek}\n`);
  };

  m._nastavZapis(volby.divergence ? 0 : 1, volby.divergence ? 1 : 0);
  m._nastavPosun();
  m._znovu();
  varujPredPosuny(m, volby, chyba);
  hlaseni('');
  m._stisk();

  const vyprazdni = () => {
    if (volby.divergence) vypis(text(m._zaznamText(), m._delkaZaznamu()));
    else vypis(text(m._logText(), m._delkaLogu()));
    m._zahodText();
    m._zahodBody();
  };
  for (let t = 1; t <= volby.ticks; ++t) {
    const vysledek = m._tikni();
    if (vysledek === 0) {
      vyprazdni();
      chyba(`trefomat-batch: tick ${t}: ${m.UTF8ToString(m._textHodin())}\n`);
      return 1;
    }
    if (vysledek === 2) hlaseni(`tick ${t}: `);
    if (t % 1000 === 0) vyprazdni();
  }
  vyprazdni();
  return 0;
}

// trefomat-batch echo on the page's module: the float model's echoes, the
// runs back made from copies of one forward run as the batch tool makes them.
export const kPouzitiOzveny =
  'Usage: node cli.mjs echo [--time T]... [--offset-x D] [--offset-y D] [--threshold H]\n' +
  '                         [--horizon [--step DT] [--max-time T]] [--separator C]\n';

const kPouzitiDavkyOzveny =
  'Usage: trefomat-batch echo [--time T]... [--precision P]... [--offset-x D]\n' +
  '                           [--offset-y D] [--start S] [--threshold H]\n' +
  '                           [--horizon [--step DT] [--max-time T]] [--jobs J]\n' +
  "                           [--separator C]\nSee 'trefomat-batch echo --help'.\n";

// Times are whole ticks; beyond kNejdelsiCas the batch tool refuses them.
const kTik = 10n;
const kNejdelsiCas = 1_000_000_000n;
// The first game's start, as the batch tool's --start names the start scene.
const kStartSceny = '50,50,1,0,150,60,0,0';
const kSwitchesOzveny = ['--horizon'];
const kHodnotyOzveny = ['--time', '--precision', '--offset-x', '--offset-y', '--start',
  '--threshold', '--step', '--max-time', '--jobs', '--separator'];
const kOpakovane = ['--time', '--precision'];

function casVolby(jmeno, text) {
  const t = /^[+-]?[0-9]+$/.test(text) ? BigInt(text) : -1n;
  if ((text.startsWith('-') && t !== 0n) || t < kTik || t % kTik !== 0n || t > kNejdelsiCas)
    throw new ChybaPouziti(`${jmeno} takes a whole multiple of 10 (a tick) from 10 to 1e9, not "${text}"`);
  return Number(t);
}

/// A positive decimal as the batch tool reads it with '.', with the text its
/// command line writes it in: the shortest that reads back as the same long
/// double, which for at most 18 significant digits are those digits.
function prahVolby(m, text) {
  const tvar = /^\+?([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$/.exec(text);
  const vadny = () => new ChybaPouziti(`--threshold takes a positive decimal number such as 0.001 or 1e-4, not "${text}"`);
  if (!tvar || (tvar[1] + (tvar[2] ?? '')) === '') {
    const u = m.allocateUTF8(text);
    try {
      m._nastavOddelovac('.'.codePointAt(0));
      const proc = m.UTF8ToString(m._mimoRozsah(u, delkaUTF8(text)));
      throw proc ? new ChybaPouziti(`--threshold "${text}" ${proc}`) : vadny();
    } finally {
      m._free(u);
    }
  }
  const vse = tvar[1] + (tvar[2] ?? '');
  const cifry = vse.replace(/^0+/, '').replace(/0+$/, '');
  if (cifry === '') throw vadny();
  // The exponent of the first significant digit.
  const exponent = Number(tvar[3] ?? 0) + tvar[1].length - 1 - (vse.length - vse.replace(/^0+/, '').length);
  if (cifry.length > 18)
    throw new ChybaPouziti('the twin takes --threshold with at most 18 significant digits');
  if (exponent > 4932 || exponent < -4950) {
    const proc = exponent > 0 ? 'is too large to be represented' : 'is too small to be represented';
    throw new ChybaPouziti(`--threshold "${text}" ${proc}`);
  }
  const n = cifry.length;
  let pevny;
  if (exponent >= n - 1) pevny = cifry + '0'.repeat(exponent - n + 1);
  else if (exponent >= 0) pevny = `${cifry.slice(0, exponent + 1)}.${cifry.slice(exponent + 1)}`;
  else pevny = `0.${'0'.repeat(-exponent - 1)}${cifry}`;
  const e = Math.abs(exponent);
  const vedecky = `${cifry[0]}${n > 1 ? `.${cifry.slice(1)}` : ''}e${exponent < 0 ? '-' : '+'}${e < 10 ? '0' : ''}${e}`;
  return { hodnota: Number(`${cifry}e${exponent - n + 1}`), text: pevny.length <= vedecky.length ? pevny : vedecky };
}

// One character that the numbers can be written with, as --separator takes it.
function oddelovacVolby(text) {
  const znaky = [...text];
  if (znaky.length === 1 && /[\uD800-\uDFFF\uFFFD]/.test(text))
    throw new ChybaPouziti('--separator takes one character in UTF-8, not bytes that are no UTF-8 (or U+FFFD)');
  if (znaky.length !== 1 || /[0-9+\-eE\s\p{Cc}\p{Zl}\p{Zp}]/u.test(text))
    throw new ChybaPouziti('--separator takes one character that is not a digit, sign, E, space, control character or line separator');
  return text;
}

// A value of the command line as the batch tool's provenance quotes it: each
// UTF-16 unit a letter, a digit or one of ._,:/+-=@%, or the whole quoted.
function proPuvod(text) {
  const bezpecny = text !== '' && [...text].every((c) => c.length === 1 && /[\p{L}\p{N}._,:/+\-=@%]/u.test(c));
  return bezpecny ? text : `'${text.replaceAll("'", "'\\''")}'`;
}

/// The options as trefomat-batch echo reads them, in the order it refuses
/// them; what the page's module cannot run is refused too.
function rozeberOzvenu(argumenty, m) {
  const args = argumenty.slice(1);
  const konec = args.indexOf('--') < 0 ? args.length : args.indexOf('--');
  for (const a of args.slice(0, konec)) {
    const jmeno = a.split('=')[0];
    if (a.startsWith('--') && a.includes('=') && (kSwitchesOzveny.includes(jmeno) || jmeno === '--help'))
      throw new ChybaPouziti(`Unexpected value after '${jmeno}'.`);
  }
  const dano = Object.fromEntries(kHodnotyOzveny.map((j) => [j, []]));
  const volby = { horizon: false, napoveda: false };
  const nevzato = [];
  for (let i = 0; i < args.length; ++i) {
    const a = args[i];
    if (i >= konec) {
      if (i > konec) nevzato.push({ a, zaPomlckami: true });
      continue;
    }
    const rovnase = a.startsWith('--') ? a.indexOf('=') : -1;
    const jmeno = rovnase < 0 ? a : a.slice(0, rovnase);
    if (jmeno === '--horizon') volby.horizon = true;
    else if (kNapoveda.includes(a)) volby.napoveda = true;
    else if (kHodnotyOzveny.includes(jmeno)) {
      if (rovnase >= 0) dano[jmeno].push(a.slice(rovnase + 1));
      else if (i + 1 < args.length) dano[jmeno].push(args[++i]);
      else throw new ChybaPouziti(`Missing value after '${jmeno}'.`);
    } else nevzato.push({ a, zaPomlckami: false });
  }
  if (volby.napoveda) return volby;
  for (const jmeno of kHodnotyOzveny) {
    if (!kOpakovane.includes(jmeno) && dano[jmeno].length > 1)
      throw new ChybaPouziti(`option ${jmeno} is given more than once`);
  }
  const jedna = (jmeno, vychozi) => dano[jmeno][0] ?? vychozi;
  volby.casy = dano['--time'].length ? dano['--time'].map((t) => casVolby('--time', t)) : [1000];
  volby.presnosti = dano['--precision'].length ? dano['--precision'] : ['single'];
  for (const p of volby.presnosti) {
    if (p !== 'single')
      throw new ChybaPouziti(`the twin has no --precision ${p}: the page's module runs the float model alone`);
  }
  volby.x = jedna('--offset-x', '0.1');
  const vadaX = cteniPosunu(m, volby.x, '0');
  if (vadaX !== null && vadaX.vada === 0) throw new ChybaPouziti(odmitnuti(m, '--offset-x', volby.x, vadaX));
  volby.y = jedna('--offset-y', '0');
  const vadaY = cteniPosunu(m, '0', volby.y);
  if (vadaY !== null && vadaY.vada === 1) throw new ChybaPouziti(odmitnuti(m, '--offset-y', volby.y, vadaY));
  if (dano['--start'].length)
    throw new ChybaPouziti("the twin has no --start: the page's module runs from the start scene");
  volby.prah = prahVolby(m, jedna('--threshold', '10'));
  volby.step = casVolby('--step', jedna('--step', '10'));
  volby.maxTime = casVolby('--max-time', jedna('--max-time', '20000'));
  const jobs = jedna('--jobs', '1');
  const j = /^[+-]?[0-9]+$/.test(jobs) ? BigInt(jobs) : -1n;
  if ((jobs.startsWith('-') && j !== 0n) || j < 1n || j > 1024n)
    throw new ChybaPouziti(`--jobs takes a whole number from 1 to 1024, not "${jobs}"`);
  volby.sep = oddelovacVolby(jedna('--separator', '.'));
  if (nevzato.length) {
    const { a, zaPomlckami } = nevzato[0];
    if (!a.startsWith('-') || a === '-' || zaPomlckami)
      throw new ChybaPouziti(`unexpected argument: ${ukazka(proShell(a))}`);
    const jmeno = a.startsWith('--') ? a.split('=')[0] : a;
    const dlouha = jmeno.startsWith('--') && jmeno.length > 2 && jmeno[2] !== '-';
    throw new ChybaPouziti(`Unknown option '${ukazka(dlouha ? jmeno.slice(2) : jmeno)}'.`);
  }
  const vada = cteniPosunu(m, volby.x, volby.y);
  if (vada !== null) throw new ChybaPouziti(vada.text);
  if (volby.horizon && dano['--time'].length)
    throw new ChybaPouziti('option --time does not apply to echo --horizon');
  for (const jmeno of ['--step', '--max-time']) {
    if (!volby.horizon && dano[jmeno].length)
      throw new ChybaPouziti(`option ${jmeno} applies to echo --horizon only`);
  }
  if (volby.horizon && volby.maxTime < volby.step) throw new ChybaPouziti('--max-time must not be below --step');
  const nejdelsi = volby.horizon ? volby.maxTime - ((volby.maxTime - volby.step) % volby.step) : Math.max(...volby.casy);
  // Beyond this the float clock's spacing exceeds a time unit: the mirrored
  // time would be no time the ticks count.
  if (2 * (nejdelsi + 10) >= 2 ** 24)
    throw new ChybaPouziti(`${volby.horizon ? '--max-time' : '--time'} ${nejdelsi} and back lies beyond what the single clock counts in whole time units`);
  return volby;
}

/// The echoes after each of casy (ascending) on module m: each game's return
/// distance, or the error that ended that echo. With prah, the first echo
/// whose first game's distance reaches it (or that fails) is the last one run.
function ozveny(m, casy, prah, hlaseni) {
  const vysledky = [];
  let tiku = 0;
  let chybaVpred = null;
  const tik = () => {
    const r = m._tikni();
    if (r === 1) return null;
    if (r === 0) return m.UTF8ToString(m._textHodin());
    const radky = m.UTF8ToString(m._hlaseni()).split('\n').filter((x) => x);
    for (const radek of radky.slice(0, -1)) hlaseni(radek);
    return radky.at(-1);
  };
  for (const cas of casy) {
    for (; chybaVpred === null && tiku < cas / 10; ++tiku) {
      chybaVpred = tik();
      if (tiku % 1000 === 0) m._zahodBody();
    }
    if (chybaVpred !== null) {
      vysledky.push({ chyba: chybaVpred });
      if (prah !== undefined) break;
      continue;
    }
    m._ulozKopii();
    m._obrat();
    let chyba = null;
    for (let t = 0; chyba === null && m._zbyvaDoNavratu() >= 0; ++t) {
      if (t > 2 * tiku + 2) chyba = 'the echo does not reach its return';
      else chyba = tik();
      if (t % 1000 === 0) m._zahodBody();
    }
    vysledky.push(chyba !== null ? { chyba } : { navrat: [m._navrat(0), m._navrat(1)] });
    m._obnovKopii();
    m._zahodBody();
    if (prah !== undefined && (chyba !== null || !(vysledky.at(-1).navrat[0] < prah))) break;
  }
  return vysledky;
}

/// Runs `echo` with argumenty (the command first) on module m, as spustRun
/// runs `run`; returns the exit status.
export function spustEcho(m, argumenty, vypis, chyba) {
  let volby;
  try {
    volby = rozeberOzvenu(argumenty, m);
  } catch (e) {
    if (!(e instanceof ChybaPouziti)) throw e;
    chyba(`trefomat-batch: ${e.message}\n${kPouzitiDavkyOzveny}`);
    return 2;
  }
  if (volby.napoveda) {
    vypis(Buffer.from(kPouzitiOzveny));
    return 0;
  }
  const hlaseni = (radek) => chyba(`trefomat-batch: ${radek}\n`);
  m._nastavZapis(0, 0);
  m._nastavPosun();
  m._znovu();
  varujPredPosuny(m, volby, chyba, 'echo');
  for (const radek of m.UTF8ToString(m._hlaseni()).split('\n').filter((r) => r)) hlaseni(radek);
  m._stisk();

  const casy = volby.horizon
    ? Array.from({ length: Math.floor(volby.maxTime / volby.step) }, (_, i) => (i + 1) * volby.step)
    : [...new Set(volby.casy)].sort((a, b) => a - b);
  const vysledky = ozveny(m, casy, volby.horizon ? volby.prah.hodnota : undefined, hlaseni);

  const prikaz = ['trefomat-batch', 'echo'];
  const volba = (jmeno, hodnota) => prikaz.push(jmeno, proPuvod(String(hodnota)));
  if (volby.horizon) {
    prikaz.push('--horizon');
    volba('--step', volby.step);
    volba('--max-time', volby.maxTime);
  } else {
    for (const t of volby.casy) volba('--time', t);
  }
  for (const p of volby.presnosti) volba('--precision', p);
  volba('--offset-x', volby.x.replace(/^\+/, ''));
  volba('--offset-y', volby.y.replace(/^\+/, ''));
  volba('--threshold', volby.prah.text);
  volba('--start', kStartSceny);
  volba('--separator', volby.sep);
  // The page's own build: it links no MPFR, Boost or Eigen, so it names none.
  let vystup = `# version ${m.UTF8ToString(m._verze())}\n# commit ${m.UTF8ToString(m._commit())}\n` +
    `# compiler ${m.UTF8ToString(m._prekladac())}\n# command ${prikaz.join(' ')}\n`;
  let status = 0;
  const chybou = (z, cas) => {
    status = 1;
    chyba(`trefomat-batch: echo: single, --time ${cas}: ${z.chyba}\n`);
    return 'error';
  };
  const cislo = (x) => m.UTF8ToString(m._cisloText(x)).replace('.', volby.sep);
  if (volby.horizon) {
    vystup += 'precision\techo_horizon\n';
    for (const p of volby.presnosti) {
      const z = vysledky.at(-1);
      let horizont = 'never';
      if (z?.chyba !== undefined) horizont = chybou(z, casy[vysledky.length - 1]);
      else if (z && !(z.navrat[0] < volby.prah.hodnota)) horizont = String(casy[vysledky.length - 1]);
      vystup += `${p}\t${horizont}\n`;
    }
  } else {
    vystup += 'precision\ttime\treturn_1\treturn_2\treturned\n';
    for (const p of volby.presnosti) {
      for (const t of volby.casy) {
        const z = vysledky[casy.indexOf(t)];
        if (z.chyba !== undefined) {
          const e = chybou(z, t);
          vystup += `${p}\t${t}\t${e}\t${e}\t${e}\n`;
          continue;
        }
        vystup += `${p}\t${t}\t${cislo(z.navrat[0])}\t${cislo(z.navrat[1])}\t${z.navrat[0] < volby.prah.hodnota ? 'yes' : 'no'}\n`;
      }
    }
  }
  vypis(Buffer.from(vystup));
  return status;
}
