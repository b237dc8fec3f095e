// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch run on the page's module: the command-line twin (cli.mjs)
// and its test share it, so that the test runs many offsets in one process.
import { dirname } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

export const kPouziti =
  'Usage: node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]\n';

/// The module, loaded from beside this file.
export async function nactiModul() {
  // The glue, an ES module, still reaches Node through CommonJS's names.
  globalThis.__dirname = dirname(fileURLToPath(import.meta.url));
  globalThis.require = createRequire(import.meta.url);
  const { default: nactiTrefomat } = await import('./trefomat.mjs');
  return nactiTrefomat();
}

class ChybaPouziti extends Error {}

function rozeber(argumenty) {
  if (argumenty[0] !== 'run') throw new ChybaPouziti('the only command here is run');
  const volby = { ticks: '1000', divergence: false, x: '0.1', y: '0' };
  const hodnoty = { '--ticks': 'ticks', '--offset-x': 'x', '--offset-y': 'y' };
  const dano = new Set();
  for (let i = 1; i < argumenty.length; ++i) {
    let [jmeno, hodnota] = argumenty[i].split(/=(.*)/s);
    if (jmeno === '--divergence' && hodnota === undefined) {
      volby.divergence = true;
      continue;
    }
    const kam = hodnoty[jmeno];
    if (!kam) throw new ChybaPouziti(`unknown option ${argumenty[i]}`);
    if (hodnota === undefined) {
      if (++i >= argumenty.length) throw new ChybaPouziti(`${jmeno} needs a value`);
      hodnota = argumenty[i];
    }
    if (dano.has(jmeno)) throw new ChybaPouziti(`option ${jmeno} is given more than once`);
    dano.add(jmeno);
    volby[kam] = hodnota;
  }
  if (!/^\+?[0-9]+$/.test(volby.ticks))
    throw new ChybaPouziti(`--ticks takes a whole number of 0 or more, not "${volby.ticks}"`);
  volby.ticks = Number(volby.ticks);
  return volby;
}

/// Runs argumenty (without the program name) on module m, handing standard
/// output to vypis (Buffers) and standard error to chyba (strings); returns
/// the exit status.
export function spustRun(m, argumenty, vypis, chyba) {
  let volby;
  try {
    volby = rozeber(argumenty);
  } catch (e) {
    if (!(e instanceof ChybaPouziti)) throw e;
    chyba(`trefomat-batch: ${e.message}\n${kPouziti}`);
    return 2;
  }
  const text = (ukazatel, delka) => Buffer.from(m.HEAPU8.subarray(ukazatel, ukazatel + delka));
  const hlaseni = (predpona) => {
    for (const radek of m.UTF8ToString(m._hlaseni()).split('\n').filter((r) => r))
      chyba(`trefomat-batch: ${predpona}${radek}\n`);
  };

  m._nastavOddelovac('.'.codePointAt(0));
  m._nastavZapis(volby.divergence ? 0 : 1, volby.divergence ? 1 : 0);
  const x = m.allocateUTF8(volby.x);
  const y = m.allocateUTF8(volby.y);
  try {
    const vada = m._ctiPosun(x, y);
    if (vada >= 0) {
      chyba(`trefomat-batch: ${m.UTF8ToString(m._textVady(vada, 1, x, y))}\n${kPouziti}`);
      return 2;
    }
  } finally {
    m._free(x);
    m._free(y);
  }
  m._nastavPosun();
  m._znovu();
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
