// SPDX-License-Identifier: GPL-3.0-or-later
// The page's module against the desktop: node cli.mjs run must print what
// trefomat-batch run prints, byte for byte, and node cli.mjs echo what
// trefomat-batch echo --precision single prints. On wasm32 the model computes
// in an emulation of x87's 80-bit format (core/include/trefomat/x87.h), held
// to the hardware by the native tests; this holds the whole module to it.
//   node twin_test.mjs TREFOMAT_BATCH BUILD_WEB_DIR
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

const [batch, webDir] = process.argv.slice(2);
const cli = join(webDir, 'cli.mjs');
const spust = promisify(execFile);
const kVelikost = 1 << 30;
// The twin's own code in this process for the table of offsets: a process
// per run would cost Node's start-up each time. The 30 000 ticks and the
// refusals go through cli.mjs itself.
const { nactiModul, spustEcho, spustRun } = await import(pathToFileURL(join(webDir, 'twin.mjs')).href);
const modul = await nactiModul();

async function vystup(prikaz, argumenty) {
  const { stdout, stderr } = await spust(prikaz, argumenty, { encoding: 'buffer', maxBuffer: kVelikost });
  return { stdout, stderr: stderr.toString() };
}

function vystupTwinu(argumenty) {
  const kusy = [];
  let stderr = '';
  spustRun(modul, argumenty, (b) => kusy.push(b), (s) => (stderr += s));
  return { stdout: Buffer.concat(kusy), stderr };
}

// The lines that name what built an output: the page has its own compiler
// and links none of the desktop's libraries, so the two differ there by
// design and nowhere else. The version and the command stay compared.
const kSestaveni = /^# (commit|compiler|mpfr|boost|eigen) /;
function bezSestaveni(b) {
  return Buffer.from(b.toString('latin1').split('\n').filter((r) => !kSestaveni.test(r)).join('\n'), 'latin1');
}

let chyb = 0;
function selhani(zprava) {
  console.error(`FAIL: ${zprava}`);
  ++chyb;
}

async function porovnej(argumenty, procesem = false) {
  const desktopBezi = vystup(batch, ['run', ...argumenty]);
  const web = procesem ? await vystup(process.execPath, [cli, 'run', ...argumenty])
    : vystupTwinu(['run', ...argumenty]);
  const desktop = await desktopBezi;
  if (!desktop.stdout.equals(web.stdout)) {
    const a = desktop.stdout.toString().split('\n');
    const b = web.stdout.toString().split('\n');
    let i = 0;
    while (i < a.length && a[i] === b[i]) ++i;
    selhani(`run ${argumenty.join(' ')}: line ${i + 1} differs:\n  desktop ${JSON.stringify(a[i])}\n  web     ${JSON.stringify(b[i])}`);
  }
  if (desktop.stderr !== web.stderr) selhani(`run ${argumenty.join(' ')}: stderr differs`);
  return web.stdout;
}

// A fixed seed: the same table of offsets on every run, as decimals typed
// with 1 to 4 significant digits, along, across and both at once.
function* tabulkaPosunu(pocet, seed) {
  let s = seed >>> 0;
  const nahodne = () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
  for (let i = 0; i < pocet; ++i) {
    const cislo = () => {
      const cifer = 1 + Math.floor(nahodne() * 4);
      const mantisa = Math.floor(nahodne() * 10 ** cifer) || 1;
      const exponent = -1 - Math.floor(nahodne() * 9);
      return `${nahodne() < 0.5 ? '-' : ''}${mantisa}e${exponent - cifer + 1}`;
    };
    const druh = i % 3;
    yield [druh === 1 ? '0' : cislo(), druh === 0 ? '0' : cislo()];
  }
}

async function postupne(ulohy, najednou) {
  const fronta = [...ulohy];
  await Promise.all(Array.from({ length: najednou }, async () => {
    while (fronta.length) await fronta.shift()();
  }));
}

const ulohy = [
  () => porovnej(['--ticks', '30000'], true),
  () => porovnej(['--ticks', '30000', '--divergence'], true),
];
for (const [x, y] of tabulkaPosunu(24, 22)) {
  ulohy.push(() => porovnej(['--ticks', '1500', '--offset-x', x, '--offset-y', y]));
  ulohy.push(() => porovnej(['--ticks', '1500', '--divergence', '--offset-x', x, '--offset-y', y]));
}
// The README lesson's three offsets part where the lesson says.
for (const [x, y, cas] of [['0.1', '0', '2151'], ['0', '0.001', '1141'], ['0.001', '0', '2621']]) {
  ulohy.push(async () => {
    const zaznam = await porovnej(['--ticks', '300', '--divergence', '--offset-x', x, '--offset-y', y]);
    const radek = zaznam.toString().split('\r\n').find((r) => Number(r.split('\t')[1]) >= 10);
    const rozchod = radek?.split('\t')[0];
    if (rozchod !== cas) selhani(`offset ${x} ${y} parts at ${rozchod}, not ${cas}`);
  });
}
// A refused offset: the same message as the desktop's first line, status 2.
ulohy.push(async () => {
  for (const argumenty of [['--offset-x', '500'], ['--offset-y', 'abc']]) {
    const vysledky = await Promise.all([batch, process.execPath].map((p) =>
      spust(p, p === batch ? ['run', ...argumenty] : [cli, 'run', ...argumenty]).then(
        () => ({ code: 0, prvni: '' }),
        (e) => ({ code: e.code, prvni: e.stderr.split('\n')[0] }))));
    if (vysledky[0].code !== 2 || vysledky[1].code !== 2 || vysledky[0].prvni !== vysledky[1].prvni)
      selhani(`run ${argumenty.join(' ')}: ${JSON.stringify(vysledky)}`);
  }
});

// Refused command lines: the same standard output, standard error and exit
// status as the batch tool's, in the order it checks them (a switch given a
// value, a value missing at the end, --ticks, --offset-x, --offset-y, then
// an argument no option took, then the offset's place on the table).
const kOdmitnute = [
  ['--ticks', '-1'], ['--ticks', 'abc'], ['--ticks'], ['--ticks', '1e3'], ['--ticks', ' 5'], ['--ticks='],
  ['--ticks', '9223372036854775808'], ['--ticks', '5', '--ticks=6'], ['--ticks', '--divergence'],
  ['--offset-x', '500'], ['--offset-y', 'abc'], ['--offset-x'], ['--offset-x='], ['--offset-x', '0,1'],
  ['--offset-x', '1e99999'], ['--offset-y', '-1e-99999'], ['--offset-x', '100', '--offset-y', '10'],
  ['--offset-y', '500', '--offset-x', '500'], ['--offset-y', 'abc', '--offset-x', 'abc'],
  ['--offset-y', '1', '--offset-y', '2', '--offset-x', 'abc'], ['--offset-x', '500', '--bogus'],
  ['--bogus'], ['--bogus=3'], ['-x'], ['---ticks', '3'], ['--divergence=1'], ['extra', '--bogus'],
  ['--bogus', '--ticks', 'abc'], ['--ticks', '3', '--', '3'], [''], ['a b'], [`--${'y'.repeat(60)}`],
  // Accepted where a reader might expect a refusal.
  ['--ticks', '-0'], ['--ticks', '+2', '--divergence', '--divergence'], ['--ticks=3', '--offset-x', '-0.1'],
];
// Standard output, standard error and exit status of the batch tool and of
// the twin for one command line.
async function porovnejBajty(argumenty, prikaz = 'run') {
  const uBatche = prikaz === 'echo' ? ['echo', '--precision', 'single'] : [prikaz];
  const desktop = await spust(batch, [...uBatche, ...argumenty], { encoding: 'buffer', env: { ...process.env, LC_ALL: 'C' } })
    .then(({ stdout, stderr }) => ({ stdout, stderr, code: 0 }), (e) => ({ stdout: e.stdout, stderr: e.stderr, code: e.code }));
  const kusy = [];
  let stderr = '';
  const twin = prikaz === 'echo' ? spustEcho : spustRun;
  const code = twin(modul, [prikaz, ...argumenty], (b) => kusy.push(b), (s) => (stderr += s));
  const web = { stdout: Buffer.concat(kusy), stderr, code };
  const stejne = prikaz === 'echo' ? bezSestaveni(desktop.stdout).equals(bezSestaveni(web.stdout))
    : desktop.stdout.equals(web.stdout);
  if (!stejne || desktop.stderr.toString() !== web.stderr || desktop.code !== web.code) {
    const kratce = (a) => (a.length > 80 ? `${a.slice(0, 40)}…(${a.length})` : a);
    selhani(`${prikaz} ${JSON.stringify(argumenty.map(kratce))}: desktop ${desktop.code} ${JSON.stringify(desktop.stderr.toString())}, ` +
      `web ${web.code} ${JSON.stringify(web.stderr)}`);
  }
}
ulohy.push(async () => {
  for (const argumenty of kOdmitnute) await porovnejBajty(argumenty);
});

// Long digit strings, read or refused as the batch tool reads or refuses
// them, whatever their length: a tiny value, a huge one, one with an
// exponent that brings it back to 1, many leading zeros, and a long text
// that is no decimal, whose message shows it shortened.
const nul = (n) => '0'.repeat(n);
function dlouheHodnoty(delka) {
  let n = 0;
  while (1 + n + 2 + String(n).length < delka) ++n;
  let m = 0;
  while (2 + m + 2 + String(m + 1).length < delka) ++m;
  return [
    `0.${nul(delka - 3)}1`, `-0.${nul(delka - 4)}1`, `1${nul(delka - 1)}`, `${nul(delka - 1)}1`,
    `1${nul(n)}e-${n}`, `0.${nul(m)}1e${m + 1}`, `0.${nul(delka - 4)}1x`,
  ];
}
for (const delka of [40, 41, 42, 64, 127, 128, 129, 1000, 100000]) {
  ulohy.push(async () => {
    for (const hodnota of dlouheHodnoty(delka)) {
      if (hodnota.length !== delka) selhani(`a value of ${hodnota.length} characters, not ${delka}`);
      for (const volba of ['--offset-x', '--offset-y'])
        await porovnejBajty(['--ticks', '1', '--divergence', volba, hodnota]);
    }
  });
}

// Echoes: the teaching's times (home at 200 and 1000, missed at 3000 and
// 5000) as one command through cli.mjs, other offsets, the separator, the
// horizon's search, and refusals in the batch tool's words and order.
const kOzveny = [
  ['--time', '3000', '--offset-x', '0', '--offset-y', '0.001'], ['--time', '1000', '--offset-x', '1E-3'],
  ['--time', '1000', '--time', '200', '--time', '1000', '--separator', ','], ['--separator', '·', '--threshold', '1e-5'],
  ['--horizon'], ['--horizon', '--step', '30', '--max-time', '900', '--offset-x', '0.001'],
  ['--horizon', '--max-time', '1000', '--threshold', '+0.0100'], ['--threshold', '1.5E+20'],
  ['--time', '15'], ['--time', '0'], ['--time'], ['--time', '20000000'], ['--horizon', '--time', '10'],
  ['--step', '10'], ['--horizon', '--step', '30', '--max-time', '20'], ['--horizon=1'], ['--threshold', '0'],
  ['--threshold', '1e5000'], ['--threshold', 'abc'], ['--separator', 'e'], ['--separator', ',,'],
  ['--jobs', '0'], ['--jobs', '3'], ['--offset-x', '500'], ['--offset-x', '1e-9'], ['--offset-y', '0.1', '--offset-y', '0.2'],
  ['--bogus'], ['--time', '10', 'extra'],
];
ulohy.push(async () => {
  const zaznam = await vystup(process.execPath, [cli, 'echo', '--time', '200', '--time', '1000', '--time', '3000', '--time', '5000']);
  const desktop = await vystup(batch, ['echo', '--precision', 'single', '--time', '200', '--time', '1000', '--time', '3000', '--time', '5000']);
  if (!bezSestaveni(desktop.stdout).equals(bezSestaveni(zaznam.stdout)) || desktop.stderr !== zaznam.stderr)
    selhani(`echo 200 1000 3000 5000:
${desktop.stdout}
${zaznam.stdout}`);
  const vratily = zaznam.stdout.toString().split('\n').filter((r) => !r.startsWith('#')).slice(1, 5)
    .map((r) => r.split('\t')[4]);
  // The page names its own build: the commit of its source and its compiler.
  const sestaveni = zaznam.stdout.toString().split('\n').filter((r) => kSestaveni.test(r)).map((r) => r.split(' ')[1]);
  if (sestaveni.join(' ') !== 'commit compiler') selhani(`the twin's build lines: ${sestaveni.join(' ')}`);
  if (vratily.join(' ') !== 'yes yes no no') selhani(`echo 200 1000 3000 5000 returned ${vratily.join(' ')}`);
  for (const argumenty of kOzveny) await porovnejBajty(argumenty, 'echo');
});
// What the page's module cannot run: one line and status 2, nothing on
// standard output.
ulohy.push(async () => {
  for (const argumenty of [['--precision', 'double'], ['--start', '50,50,1,0,150,60,0,0']]) {
    const kusy = [];
    let stderr = '';
    const code = spustEcho(modul, ['echo', ...argumenty], (b) => kusy.push(b), (s) => (stderr += s));
    if (code !== 2 || kusy.length || !/^trefomat-batch: the twin has no --/.test(stderr))
      selhani(`echo ${argumenty.join(' ')}: ${code} ${JSON.stringify(stderr)}`);
  }
});

await postupne(ulohy, 2);
if (chyb) process.exit(1);
console.log(`${ulohy.length} comparisons: the twin prints what trefomat-batch run and echo print`);
