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
  'Usage: trefomat-batch run [--ticks N] [--divergence] [--offset-x D]\n' +
  '                          [--offset-y D] [--precision P] [--separator C]\n' +
  "                          [--output FILE]\nSee 'trefomat-batch run --help'.\n";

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
  if (argumenty[0] !== 'run') throw new ChybaPouziti('the only command here is run');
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
function varujPredPosuny(m, volby, chyba) {
  for (const [slozka, jmeno, text] of [[0, '--offset-x', volby.x], [1, '--offset-y', volby.y]]) {
    const varovani = m._varovaniPosunu(slozka);
    if (varovani === 0) continue;
    const proc = varovani === 2 ? 'rounds away in single beside the table\'s coordinates'
      : 'lies below what single resolves beside the table\'s coordinates';
    chyba(`trefomat-batch: run: ${jmeno} ${text} ${proc} (1.53e-05 near 200); ` +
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
