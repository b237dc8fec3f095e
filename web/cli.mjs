// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module on the command line, for testing it against the desktop:
//   node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]
// prints what trefomat-batch run prints with the same options, byte for byte.
import { readFileSync, writeSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const kPouziti =
  'Usage: node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]\n';

function chybaPouziti(zprava) {
  writeSync(2, `trefomat-batch: ${zprava}\n${kPouziti}`);
  process.exit(2);
}

function rozeber(argumenty) {
  if (argumenty[0] !== 'run') chybaPouziti('the only command here is run');
  const volby = { ticks: 1000, divergence: false, x: '0.1', y: '0' };
  const hodnoty = { '--ticks': 'ticks', '--offset-x': 'x', '--offset-y': 'y' };
  const dano = new Set();
  for (let i = 1; i < argumenty.length; ++i) {
    let [jmeno, hodnota] = argumenty[i].split(/=(.*)/s);
    if (jmeno === '--divergence' && hodnota === undefined) {
      volby.divergence = true;
      continue;
    }
    const kam = hodnoty[jmeno];
    if (!kam) chybaPouziti(`unknown option ${argumenty[i]}`);
    if (hodnota === undefined) {
      if (++i >= argumenty.length) chybaPouziti(`${jmeno} needs a value`);
      hodnota = argumenty[i];
    }
    if (dano.has(jmeno)) chybaPouziti(`option ${jmeno} is given more than once`);
    dano.add(jmeno);
    volby[kam] = hodnota;
  }
  if (!/^\+?[0-9]+$/.test(String(volby.ticks)))
    chybaPouziti(`--ticks takes a whole number of 0 or more, not "${volby.ticks}"`);
  volby.ticks = Number(volby.ticks);
  return volby;
}

const volby = rozeber(process.argv.slice(2));
const adresar = dirname(fileURLToPath(import.meta.url));
// The glue, an ES module, still reaches Node through CommonJS's names.
globalThis.__dirname = adresar;
globalThis.require = createRequire(import.meta.url);
const { default: nactiTrefomat } = await import('./trefomat.mjs');
// The binary handed over: Node cannot fetch a file path.
const m = await nactiTrefomat({ wasmBinary: readFileSync(join(adresar, 'trefomat.wasm')) });

function text(ukazatel, delka) {
  return Buffer.from(m.HEAPU8.subarray(ukazatel, ukazatel + delka));
}
function vypis(fd, buffer) {
  for (let hotovo = 0; hotovo < buffer.length; )
    hotovo += writeSync(fd, buffer, hotovo, buffer.length - hotovo);
}
function vypisHlaseni() {
  const h = m.UTF8ToString(m._hlaseni());
  for (const radek of h.split('\n').filter((r) => r)) writeSync(2, `trefomat-batch: ${radek}\n`);
  return h;
}

m._nastavOddelovac('.'.codePointAt(0));
m._nastavZapis(volby.divergence ? 0 : 1, volby.divergence ? 1 : 0);
const x = m.allocateUTF8(volby.x);
const y = m.allocateUTF8(volby.y);
const vada = m._ctiPosun(x, y);
if (vada >= 0) chybaPouziti(m.UTF8ToString(m._textVady(vada, 1, x, y)));
m._nastavPosun();
m._znovu();
vypisHlaseni();
m._stisk();

function vyprazdni() {
  if (volby.divergence) vypis(1, text(m._zaznamText(), m._delkaZaznamu()));
  else vypis(1, text(m._logText(), m._delkaLogu()));
  m._zahodText();
}

let status = 0;
for (let t = 1; t <= volby.ticks; ++t) {
  const vysledek = m._tikni();
  if (vysledek === 0) {
    vyprazdni();
    writeSync(2, `trefomat-batch: tick ${t}: the clock stopped at ${m.UTF8ToString(m._cisloText(m._cas()))}\n`);
    status = 1;
    break;
  }
  if (vysledek === 2) {
    for (const radek of m.UTF8ToString(m._hlaseni()).split('\n').filter((r) => r))
      writeSync(2, `trefomat-batch: tick ${t}: ${radek}\n`);
  }
  if (t % 1000 === 0) vyprazdni();
}
vyprazdni();
process.exit(status);
