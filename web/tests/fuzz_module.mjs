// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module on random and hostile input: every entry point the page
// and the twin call, in random order, with offsets grown from the seed texts
// (and their mutations, huge texts, zero bytes, invalid UTF-8), random
// separators and floats, time reversed at random moments (in a pause, at
// time 0, right after a start over, several at once) and runs brought back
// from kept copies. A thrown RuntimeError (a memory access out of
// bounds, an abort), any other exception, or a broken invariant ends the run
// with exit code 1; the input, the calls as JSON, is kept in the artifacts
// folder and can be replayed.
//
//   node fuzz_module.mjs WEBDIR SECONDS SEEDS ARTIFACTS   fuzz for SECONDS
//   node fuzz_module.mjs WEBDIR --replay FILE              run one kept input
import { readFileSync, readdirSync, writeFileSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { createHash } from 'node:crypto';

const [webdir, druhy, ...zbytek] = process.argv.slice(2);
if (!webdir || !druhy) {
  process.stderr.write(
    'Usage: node fuzz_module.mjs WEBDIR SECONDS SEEDS ARTIFACTS\n' +
      '       node fuzz_module.mjs WEBDIR --replay FILE\n',
  );
  process.exit(2);
}
const { nactiModul } = await import(resolve(webdir, 'twin.mjs'));

class Porucha extends Error {}
function over(podminka, co) {
  if (!podminka) throw new Porucha(co);
}

// Texts as bytes, so that zero bytes and broken UTF-8 reach the module as
// they are; JSON keeps them as arrays of numbers.
const kodovac = new TextEncoder();
const bajty = (t) => (typeof t === 'string' ? Array.from(kodovac.encode(t)) : t);

// One input run on a fresh module: the calls in order. The module keeps one
// run for the whole page, so a fresh one makes every kept input whole.
async function spust(volani) {
  const m = await nactiModul();
  // The glue adds a listener to the process that rethrows whatever is not
  // caught, at every load: one module's worth is Node's own behaviour.
  process.removeAllListeners('uncaughtException');
  process.removeAllListeners('unhandledRejection');
  const alokovano = [];
  // The text at a new place in the module's memory, zero-terminated, and its
  // length; freed after the input.
  const text = (b) => {
    const u = m._malloc(b.length + 1);
    alokovano.push(u);
    m.HEAPU8.set(b, u);
    m.HEAPU8[u + b.length] = 0;
    return { u, delka: b.length };
  };
  const retezec = (u) => {
    over(u !== 0, 'a text entry point returned a null pointer');
    return m.UTF8ToString(u);
  };
  // The offset's entry points take the lengths where the module has them.
  const sDelkou = m._ctiPosun.length === 4;
  const pole = (b) => {
    const t = text(b);
    return sDelkou ? [t.u, t.delka] : [t.u];
  };
  const pocetRychlosti = m._pocetRychlosti();
  let cas = m._cas();
  // The clock where ulozKopii() last kept the run, which obnovKopii() brings back.
  let casKopie = null;
  // Which entry points this module has: an input kept from an older one
  // still replays.
  const sOzvenou = typeof m._obrat === 'function';
  // The countdown is -1 or none below 0; an echo that has come back has
  // stopped the run, its time where the clock stands, its distances finite.
  const zbyva = () => {
    if (!sOzvenou) return -1;
    const z = m._zbyvaDoNavratu();
    over(z === -1 || z >= 0, `the countdown at ${z}`);
    return z;
  };
  const obrysu = () => {
    const n = m._pocetObrysu();
    // Before the first start over the table is empty, while the leg a
    // reversal mirrors starts from the session's own scene.
    const koule = m._pocetKouli();
    over(n === 0 || n === koule || (koule === 0 && n === 4), `${n} outlines of ${koule} balls`);
    if (n) {
      const o = new Float32Array(m.HEAPU8.buffer, m._obrysy(), 3 * n);
      over(o.every(Number.isFinite), 'an outline off the numbers');
    }
    return n;
  };
  const vratilaSe = (co) => {
    over(m._bezi() === 0, `running after the return (${co})`);
    over(m._navrat(-1) === m._cas(), `returned at ${m._navrat(-1)}, the clock at ${m._cas()} (${co})`);
    for (const hra of [0, 1]) {
      const d = m._navrat(hra);
      over(Number.isFinite(d) && d >= 0, `game ${hra} returned at distance ${d} (${co})`);
    }
    // One that came back at once had nothing to mirror: it outlines the
    // start of the echo before it, if any.
    if (co !== 'at once') over(obrysu() === m._pocetKouli() || m._pocetKouli() === 0, `no outlines at the return (${co})`);
    else obrysu();
  };
  // A tick that ends an echo is its return.
  const poTiku = (predtim, co) => {
    if (predtim >= 0 && zbyva() === -1) vratilaSe(co);
  };
  const kroky = {
    posun([x, y]) {
      const vada = m._ctiPosun(...pole(x), ...pole(y));
      over(vada === -1 || (vada >= 0 && vada <= 4), `ctiPosun returned ${vada}`);
      if (vada >= 0) {
        over([1, 2, 3].includes(m._vadnaPole(vada)), 'a fault in no field');
        for (const ctenar of [0, 1, 2, 3]) {
          const zprava = retezec(m._textVady(vada, ctenar, ...pole(x), ...pole(y)));
          over(zprava.length > 0, `no message for fault ${vada} to reader ${ctenar}`);
        }
      }
      if (typeof m._mimoRozsah === 'function') retezec(m._mimoRozsah(...pole(x)));
    },
    nastav() {
      m._nastavPosun();
    },
    znovu() {
      m._znovu();
      cas = m._cas();
      over(cas === 0, `the clock is at ${cas} after a start over`);
      over(m._bezi() === 0, 'running after a start over');
      if (sOzvenou) {
        over(zbyva() === -1 && m._navrat(-1) === -1, 'an echo after a start over');
        over(obrysu() === 0, 'outlines after a start over');
      }
      const log = m.UTF8ToString(m._logText(), m._delkaLogu());
      over(log === '' || log.startsWith('T\t1.x\t1.y'), 'the log does not start with its header');
      for (const slozka of [0, 1]) {
        over(retezec(m._posunStolu(slozka)).length > 0, 'an offset without a text');
        if (typeof m._varovaniPosunu === 'function') {
          over([0, 1, 2].includes(m._varovaniPosunu(slozka)), 'a warning out of range');
          retezec(m._drzenyPosunStolu(slozka));
        }
      }
    },
    oddelovac([znak]) {
      m._nastavOddelovac(znak >>> 0);
    },
    zapis([logovat, zaznamenavat]) {
      m._nastavZapis(logovat, zaznamenavat);
    },
    stisk() {
      over(m._stisk() === m._bezi(), 'Start/Stop and bezi disagree');
    },
    tik([kolik]) {
      for (let i = 0; i < kolik; ++i) {
        const predtim = zbyva();
        const r = m._tikni();
        if (r === 1) poTiku(predtim, 'tikni');
        over([0, 1, 2].includes(r), `tikni returned ${r}`);
        const ted = m._cas();
        over(ted >= cas, `the clock went back from ${cas} to ${ted}`);
        cas = ted;
        if (r !== 1) break;
      }
      retezec(m._textHodin());
    },
    dalsi() {
      const predtim = zbyva();
      const r = m._dalsiTik();
      if (r === 1) poTiku(predtim, 'dalsiTik');
      over(r === 0 || r === 1, `dalsiTik returned ${r}`);
      const ted = m._cas();
      over(ted >= cas, 'the clock went back');
      cas = ted;
    },
    rychlost([nahoru]) {
      nahoru ? m._zrychli() : m._zpomal();
      const i = m._indexRychlosti();
      over(i >= 0 && i < pocetRychlosti, `speed ${i} of ${pocetRychlosti}`);
      retezec(m._nazevRychlosti());
      over(m._tikuVIntervalu() >= 0, 'a negative count of ticks');
    },
    cislo([v]) {
      const t = retezec(m._cisloText(v));
      over(t.length > 0 && kodovac.encode(t).length <= 48, `number text "${t}"`);
    },
    stav() {
      const n = m._pocetKouli();
      const sirka = m._sirkaStolu();
      const vyska = m._vyskaStolu();
      const k = new Float32Array(m.HEAPU8.buffer, m._koule(), 5 * n);
      for (let i = 0; i < n; ++i) {
        over(Number.isFinite(k[5 * i]) && Number.isFinite(k[5 * i + 1]), 'a ball off the numbers');
        over(k[5 * i] >= 0 && k[5 * i] <= sirka && k[5 * i + 1] >= 0 && k[5 * i + 1] <= vyska,
             `ball ${i} off the table at ${k[5 * i]}, ${k[5 * i + 1]}`);
      }
      over(m._pocetBodu() % (1 + 2 * n) === 0, 'the trail points are not whole rows');
      if (m._pocetBodu() > 0) new Float32Array(m.HEAPU8.buffer, m._body(), m._pocetBodu());
      m.UTF8ToString(m._zaznamText(), m._delkaZaznamu());
      m.UTF8ToString(m._logText(), m._delkaLogu());
      const d = m._vzdalenost();
      over(Number.isFinite(d) && d >= 0, `distance ${d}`);
      const c = m._casRozchodu();
      over(c === -1 || c >= 0, `parting at ${c}`);
      m._mistoRozchodu(0);
      m._mistoRozchodu(1);
      retezec(m._hlaseni());
      if (m._prolozeni()) new Float64Array(m.HEAPU8.buffer, m._rust(), 7);
      zbyva();
      obrysu();
      if (typeof m._verze === 'function') over(/^[0-9]+\.[0-9]+\.[0-9]+/.test(retezec(m._verze())), 'no version');
    },
    obrat([kolikrat]) {
      if (!sOzvenou) return;
      for (let i = 0; i < (kolikrat ?? 1); ++i) {
        const bezela = m._bezi();
        const r = m._obrat();
        over(r === 0 || r === 1, `obrat returned ${r}`);
        over(m._cas() === cas, 'the reversal moved the clock');
        if (r === 1) {
          over(zbyva() >= 0, 'no countdown while the echo runs');
          over(m._bezi() === bezela, 'the reversal started or stopped the run');
          over(obrysu() === m._pocetKouli() || m._pocetKouli() === 0, 'no outlines while the echo runs');
        } else {
          over(zbyva() === -1, 'a countdown after an echo that came back at once');
          vratilaSe('at once');
          over(m._navrat(0) === 0 && m._navrat(1) === 0, 'an echo that came back at once from afar');
        }
      }
    },
    kopie([uloz]) {
      if (typeof m._ulozKopii !== 'function') return;
      if (uloz) {
        m._ulozKopii();
        casKopie = cas;
        return;
      }
      over(m._obnovKopii() === (casKopie === null ? 0 : 1), 'obnovKopii and the kept copy disagree');
      if (casKopie !== null) {
        cas = m._cas();
        over(cas === casKopie, `the copy kept at ${casKopie} came back at ${cas}`);
      }
      zbyva();
      obrysu();
    },
    zahod() {
      m._zahodBody();
      m._zahodText();
    },
  };
  try {
    for (const [jmeno, argumenty] of volani) {
      kroky[jmeno](argumenty ?? []);
    }
  } finally {
    for (const u of alokovano) m._free(u);
  }
}

function nahodne(semeno) {
  // xorshift32: the same calls from the same seed.
  let s = semeno >>> 0 || 1;
  return (n) => {
    s ^= s << 13;
    s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5;
    s >>>= 0;
    return s % n;
  };
}

// Seeds as bytes, each file one text.
function nactiSemena(slozka) {
  return readdirSync(slozka)
    .sort()
    .map((f) => Array.from(readFileSync(join(slozka, f))));
}

const kZnaky = bajty('0123456789.,eE+-  \t');

function zmen(b, r, semena) {
  const t = b.slice();
  switch (r(8)) {
    case 0:
      t.splice(r(t.length + 1), 0, kZnaky[r(kZnaky.length)]);
      break;
    case 1:
      t.splice(r(t.length + 1), 1);
      break;
    case 2:
      if (t.length) t[r(t.length)] = r(256);
      break;
    case 3:
      return t.concat(semena[r(semena.length)]);
    case 4:
      t.splice(r(t.length + 1), 0, 0);
      break;
    case 5: {
      // A huge text, up to a megabyte, of one digit or of the text repeated.
      const kolik = 1 + r(1 << 20);
      if (r(2) || t.length === 0) return new Array(kolik).fill(0x30 + r(10));
      const dlouhy = [];
      while (dlouhy.length < kolik) for (const c of t) dlouhy.push(c);
      return dlouhy;
    }
    case 6:
      return bajty(`${r(2) ? '-' : ''}${r(10)}${r(2) ? '.' : ','}${r(1000)}e-${r(6000)}`);
    default:
      t.splice(r(t.length + 1), 0, ...bajty(['e', 'e-', 'E+', '.', ',', '٫', '\u2212'][r(7)]));
  }
  return t;
}

function textPosunu(r, semena) {
  let b = semena[r(semena.length)];
  for (let i = r(4); i > 0; --i) b = zmen(b, r, semena);
  return b;
}

const kFloaty = [0, -0, 1e-45, 1.17549435e-38, 3.4028234e38, -3.4028234e38, Infinity, -Infinity,
                 NaN, 50.1, 1e15, 1e16, 0.0001, 64.00006103515625];
const kOddelovace = [0x2e, 0x2c, 0x66b, 0xb7, 0x1d7d8, 0, 0xd800, 0x110000, 0xffffffff];

function vymysli(r, semena) {
  const volani = [];
  const posun = () => {
    const x = textPosunu(r, semena);
    const y = r(3) ? bajty(['0', '0.1', '-0.5'][r(3)]) : textPosunu(r, semena);
    return r(2) ? [x, y] : [y, x];
  };
  for (let i = 1 + r(24); i > 0; --i) {
    switch (r(15)) {
      case 0:
      case 1:
        volani.push(['posun', posun()]);
        break;
      case 2:
        volani.push(['posun', posun()], ['nastav'], ['znovu']);
        break;
      case 3:
        volani.push(['oddelovac', [kOddelovace[r(kOddelovace.length)]]]);
        break;
      case 4:
        volani.push(['stisk']);
        break;
      case 5:
        volani.push(['tik', [1 + r(r(2) ? 5 : 300)]]);
        break;
      case 6:
        volani.push(['dalsi']);
        break;
      case 7:
        volani.push(['rychlost', [r(2)]]);
        break;
      case 8: {
        const bity = new Uint32Array([r(2 ** 32)]);
        const v = r(2) ? kFloaty[r(kFloaty.length)] : new Float32Array(bity.buffer)[0];
        volani.push(['cislo', [Number.isNaN(v) ? 'NaN' : v]]);
        break;
      }
      case 9:
        volani.push(['zapis', [r(2), r(2)]]);
        break;
      case 10:
        volani.push(['zahod']);
        break;
      case 11:
        // Now and then twice or more at once.
        volani.push(['obrat', [r(4) ? 1 : 2 + r(3)]]);
        break;
      case 12:
        // Right after a start over: at time 0, nothing to mirror.
        volani.push(['znovu'], ['obrat', [1]], ...(r(2) ? [['stisk'], ['tik', [1 + r(3)]], ['obrat', [1]]] : []));
        break;
      case 13:
        volani.push(['kopie', [r(2)]]);
        break;
      default:
        volani.push(['stav']);
    }
  }
  volani.push(['stav']);
  return volani;
}

// JSON has no NaN or infinities: they travel as their names.
const kNekonecne = { NaN, Infinity, '-Infinity': -Infinity };
const zJson = (v) => (typeof v === 'string' && v in kNekonecne ? kNekonecne[v] : v);
const doJson = (k, v) => (typeof v === 'number' && !Number.isFinite(v) ? String(v) : v);
function obnov(volani) {
  return volani.map(([jmeno, a]) => [jmeno, a && jmeno === 'cislo' ? [zJson(a[0])] : a]);
}

async function jednou(volani) {
  try {
    await spust(obnov(volani));
    return null;
  } catch (e) {
    if (e instanceof Porucha) return `invariant broken: ${e.message}`;
    return `${e?.name ?? 'thrown'}: ${e?.message ?? e}`;
  }
}

if (druhy === '--replay') {
  const volani = JSON.parse(readFileSync(zbytek[0], 'utf8'));
  const chyba = await jednou(volani);
  console.log(chyba ?? 'the input runs without a finding');
  process.exit(chyba ? 1 : 0);
}

const sekund = Number(druhy);
const [slozkaSemen, artefakty] = zbytek;
const semena = nactiSemena(slozkaSemen);
const semeno = Number(process.env.TREFOMAT_FUZZ_SEED ?? Date.now() % 2 ** 31);
const r = nahodne(semeno);
console.log(`fuzz_module: seed ${semeno}, ${semena.length} seed texts, ${sekund}s`);
const konec = Date.now() + sekund * 1000;
let vstupu = 0;
// First every seed text alone as either coordinate, then random calls.
const fronta = semena.flatMap((s) => [
  [['posun', [s, bajty('0')]], ['nastav'], ['znovu'], ['tik', [3]], ['stav']],
  [['posun', [bajty('0'), s]], ['nastav'], ['znovu'], ['stisk'], ['tik', [3]], ['stav']],
]);
// An echo run home and one reversed in a pause, from a kept copy and back;
// a copy kept while an echo runs and brought back after a start over keeps
// that echo's outlines.
fronta.push(
  [['znovu'], ['stisk'], ['tik', [1]], ['obrat', [1]], ['kopie', [1]], ['znovu'], ['kopie', [0]], ['tik', [5]], ['stav']],
  [['znovu'], ['stisk'], ['tik', [100]], ['kopie', [1]], ['obrat', [1]], ['tik', [120]], ['stav'], ['kopie', [0]], ['tik', [5]]],
  [['znovu'], ['stisk'], ['tik', [7]], ['stisk'], ['obrat', [2]], ['dalsi'], ['stisk'], ['tik', [30]], ['stav']],
);
while (fronta.length || Date.now() < konec) {
  const volani = fronta.shift() ?? vymysli(r, semena);
  const chyba = await jednou(volani);
  ++vstupu;
  if (chyba) {
    mkdirSync(artefakty, { recursive: true });
    const json = JSON.stringify(volani, doJson);
    const otisk = createHash('sha1').update(json).digest('hex');
    const soubor = join(artefakty, `web_module-${otisk}.json`);
    writeFileSync(soubor, json);
    console.log(`fuzz_module: ${chyba}\nfuzz_module: the input is in ${soubor}`);
    process.exit(1);
  }
}
console.log(`fuzz_module: ${vstupu} inputs without a finding`);
