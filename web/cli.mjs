// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module on the command line, for testing it against the desktop:
//   node cli.mjs run [--ticks N] [--divergence] [--offset-x D] [--offset-y D]
//   node cli.mjs echo [--time T]... [--offset-x D] [--offset-y D] [--threshold H]
//                     [--horizon [--step DT] [--max-time T]] [--separator C]
// prints what trefomat-batch run, or echo --precision single, prints with the
// same options, byte for byte.
import { writeSync } from 'node:fs';
import { nactiModul, spustEcho, spustRun } from './twin.mjs';

function vypis(fd, data) {
  const buffer = typeof data === 'string' ? Buffer.from(data) : data;
  for (let hotovo = 0; hotovo < buffer.length; )
    hotovo += writeSync(fd, buffer, hotovo, buffer.length - hotovo);
}

const m = await nactiModul();
const spust = process.argv[2] === 'echo' ? spustEcho : spustRun;
process.exitCode = spust(m, process.argv.slice(2), (b) => vypis(1, b), (s) => vypis(2, s));
