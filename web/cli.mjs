// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module on the command line, for testing it against the desktop:
//   node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]
// prints what trefomat-batch run prints with the same options, byte for byte.
import { writeSync } from 'node:fs';
import { nactiModul, spustRun } from './twin.mjs';

function vypis(fd, data) {
  const buffer = typeof data === 'string' ? Buffer.from(data) : data;
  for (let hotovo = 0; hotovo < buffer.length; )
    hotovo += writeSync(fd, buffer, hotovo, buffer.length - hotovo);
}

const m = await nactiModul();
process.exitCode = spustRun(m, process.argv.slice(2), (b) => vypis(1, b), (s) => vypis(2, s));
