// SPDX-License-Identifier: GPL-3.0-or-later
// The table view in the browser: the module runs the table by the desktop's
// rules (one tick of 10 time units per 60 ms at 1x), this draws it, keeps the
// trails and the chart, and turns keys and clicks into the module's presses.
import nactiTrefomat from './trefomat.mjs';
import { texty, jazykProhlizece } from './texts.js';

const m = await nactiTrefomat();
const $ = (id) => document.getElementById(id);
const text = (ukazatel) => m.UTF8ToString(ukazatel);

const kPeriodaMs = 60;
const kNejdelsiStopa = 2000;
// Enough points for a smooth curve at any width; older ones are thinned.
const kNejviceBoduGrafu = 4000;
// A return distance from this on is a miss: the parting's threshold, as in
// the desktop's view and the batch tool's echo.
const kPrahNavratu = 10;

// ---- Preferences and the address ------------------------------------------

// What the teacher chose last time on this computer; nothing where the
// browser keeps no storage (a private window, storage turned off).
const kKlicVoleb = 'trefomat';
function nactiVolby() {
  try {
    const v = JSON.parse(localStorage.getItem(kKlicVoleb) ?? '{}');
    return v && typeof v === 'object' ? v : {};
  } catch {
    return {};
  }
}
const volby = nactiVolby();

// A set-up shared by link (offset-x, offset-y, speed, lang) comes before
// the stored choices, which come before the browser's language.
const parametry = new URLSearchParams(location.search);
const platnyJazyk = (j) => (Object.hasOwn(texty, j) ? j : null);
let jazyk = platnyJazyk(parametry.get('lang')) ?? platnyJazyk(volby.jazyk) ?? jazykProhlizece();
let t = texty[jazyk];
const oddelovac = () => (jazyk === 'cs' ? ',' : '.');
const sDesetinnou = (s) => s.replaceAll('.', oddelovac());

// ---- The module's run ----------------------------------------------------

// The fields' texts in the module's memory as UTF-8, each with its length
// in bytes: a zero byte typed or pasted into a field is part of its text,
// not its end.
function sTexty(x, y, udelej) {
  const kodovac = new TextEncoder();
  const [bx, by] = [kodovac.encode(x), kodovac.encode(y)];
  const [ux, uy] = [bx, by].map((b) => {
    const u = m._malloc(b.length + 1);
    m.HEAPU8.set(b, u);
    return u;
  });
  try {
    return udelej({ u: ux, delka: bx.length }, { u: uy, delka: by.length });
  } finally {
    m._free(ux);
    m._free(uy);
  }
}

// The module's readers of the offsets' messages (Ctenar): the page's own.
const kCtenarStranky = { cs: 2, en: 3 };

/// The offset's refusal as the module words it for the page and the fields
/// at fault; no fields and '' when it can start a run.
function vadaPosunu() {
  // Spaces around a number, as a pasted one brings, do not count: as in the
  // desktop's fields.
  const x = $('posunX').value.trim();
  const y = $('posunY').value.trim();
  return sTexty(x, y, (tx, ty) => {
    const vada = m._ctiPosun(tx.u, tx.delka, ty.u, ty.delka);
    if (vada < 0) return { zprava: '', pole: [] };
    const maska = m._vadnaPole(vada);
    const pole = [...(maska & 1 ? ['posunX'] : []), ...(maska & 2 ? ['posunY'] : [])];
    const zprava = m._textVady(vada, kCtenarStranky[jazyk], tx.u, tx.delka, ty.u, ty.delka);
    return { zprava: text(zprava), pole };
  });
}

function ukazVaduPosunu() {
  const { zprava, pole } = vadaPosunu();
  const p = $('zpravaPosunu');
  p.textContent = zprava;
  p.hidden = zprava === '';
  for (const id of ['posunX', 'posunY']) {
    $(id).setAttribute('aria-invalid', String(pole.includes(id)));
    // A screen reader reads the reason with the field at fault.
    if (pole.includes(id)) $(id).setAttribute('aria-describedby', 'zpravaPosunu');
    else $(id).removeAttribute('aria-describedby');
  }
  return zprava === '';
}

let casovac = null;
let stopy = [];
let graf = null;
// The chart's library, loaded once the table is drawn: on a phone's slow
// network the table does not wait for it.
let uPlot = null;
let dataGrafu = [[], [], []];
let chybaVypoctu = '';

function znovu() {
  m._nastavOddelovac(oddelovac().codePointAt(0));
  if (!ukazVaduPosunu()) {
    // On a projector's 1280x720 the message lies just below the fields.
    $('zpravaPosunu').scrollIntoView({ block: 'nearest' });
    ohlas($('zpravaPosunu').textContent);
    return false;
  }
  m._nastavPosun();
  m._znovu();
  $('ozvena').hidden = true;
  chybaVypoctu = '';
  vymazStopy();
  dataGrafu = [[m._cas()], [null], [null]];
  obnovCasovac();
  obnovVse();
  obnovAdresu();
  return true;
}

/// Says a refusal to a screen reader, again when it is the same one.
function ohlas(zprava) {
  const o = $('ohlaseni');
  o.textContent = '';
  requestAnimationFrame(() => { o.textContent = zprava; });
}

/// Back to the table after a field, a preset or a button: the keys reach the
/// run again and the table with its readouts comes into view, where the
/// parting will show.
function keStolu() {
  platno.focus({ preventScroll: true });
  $('scena').scrollIntoView({ block: 'nearest' });
}

function stisk() {
  m._stisk();
  obnovCasovac();
  obnovVse();
}

function obrat() {
  m._obrat();
  obnovCasovac();
  obnovVse();
}

function dalsiTik() {
  if (m._dalsiTik()) prevezmiBody();
  obnovVse();
}

function obnovCasovac() {
  const mabezet = m._bezi() && !document.hidden;
  if (mabezet && casovac === null) casovac = setInterval(interval, kPeriodaMs);
  if (!mabezet && casovac !== null) {
    clearInterval(casovac);
    casovac = null;
  }
}

// A hidden tab pauses: the interval stops instead of catching up later.
document.addEventListener('visibilitychange', obnovCasovac);

function interval() {
  for (let n = m._tikuVIntervalu(); n > 0; --n) {
    const vysledek = m._tikni();
    if (vysledek === 0) break;
    if (vysledek === 2) chybaVypoctu = text(m._hlaseni()).trim();
    pridejBodGrafu(m._cas(), m._vzdalenost());
    // An echo came back and stopped the run: no tick past its return.
    if (!m._bezi()) break;
  }
  prevezmiBody();
  obnovCasovac();
  obnovVse();
}

// ---- Trails --------------------------------------------------------------

function vymazStopy() {
  stopy = Array.from({ length: m._pocetKouli() }, () => []);
  m._zahodBody();
  const k = new Float32Array(m.HEAPF32.buffer, m._koule(), 5 * m._pocetKouli());
  for (let i = 0; i < stopy.length; ++i) stopy[i].push([m._cas(), k[5 * i], k[5 * i + 1]]);
}

function prevezmiBody() {
  const pocet = m._pocetBodu();
  const radek = 1 + 2 * stopy.length;
  const b = new Float32Array(m.HEAPF32.buffer, m._body(), pocet);
  for (let r = 0; r + radek <= pocet; r += radek) {
    for (let i = 0; i < stopy.length; ++i) stopy[i].push([b[r], b[r + 1 + 2 * i], b[r + 2 + 2 * i]]);
  }
  m._zahodBody();
  const nejstarsi = m._cas() - kNejdelsiStopa;
  for (const s of stopy) {
    let z = 0;
    while (z + 1 < s.length && s[z + 1][0] < nejstarsi) ++z;
    if (z > 0) s.splice(0, z);
  }
}

// ---- Drawing -------------------------------------------------------------

const platno = $('stul');
// Opaque and desynchronized: the browser neither blends the table with the
// page nor waits for the page's next frame to show it, which halved the
// main thread's work per frame at 20x in headless Chromium.
const kp = platno.getContext('2d', { alpha: false, desynchronized: true });
let kresbaCeka = false;
let nakresleno = false;

function barva(c, a = 1) {
  return `rgba(${c & 0xff},${(c >> 8) & 0xff},${(c >> 16) & 0xff},${a})`;
}

/// The first index of trail s whose time is od or later (s.length if none).
function prvniOd(s, od) {
  let a = 0;
  let b = s.length;
  while (a < b) {
    const c = (a + b) >> 1;
    if (s[c][0] < od) a = c + 1;
    else b = c;
  }
  return a;
}

function ukazana(skupina) {
  return skupina === 0 ? $('prvniHra').checked : $('druhaHra').checked;
}

function kresli() {
  kresbaCeka = false;
  const w = platno.width;
  const h = platno.height;
  const meritko = w / m._sirkaStolu();
  kp.setTransform(1, 0, 0, 1, 0, 0);
  kp.fillStyle = '#00ff00';
  kp.fillRect(0, 0, w, h);
  const pocet = m._pocetKouli();
  const k = new Float32Array(m.HEAPF32.buffer, m._koule(), 5 * pocet).slice();
  if ($('stopy').checked) {
    const delka = Number($('delkaStopy').value);
    const ted = m._cas();
    // Wide and opaque enough to read on a projector's washed-out green.
    kp.lineWidth = Math.max(2.5 * (window.devicePixelRatio || 1), meritko * (kontrast() ? 0.7 : 0.45));
    kp.lineCap = 'round';
    kp.lineJoin = 'round';
    // The trail fades in steps: one polyline per step of age, each segment
    // in the steps its time span touches. A polyline, not a path of
    // separate segments: at 20x the separate segments' caps cost the
    // browser more than all else the page does in a frame.
    const kroku = 8;
    for (let i = 0; i < pocet; ++i) {
      if (!ukazana(k[5 * i + 3])) continue;
      const s = stopy[i] ?? [];
      for (let st = 0; st < kroku; ++st) {
        const od = ted - (delka * (kroku - st)) / kroku;
        const po = ted - (delka * (kroku - st - 1)) / kroku;
        // The segments from s[a - 1]–s[a] to s[b - 1]–s[b].
        const a = Math.max(1, prvniOd(s, od));
        if (a >= s.length || s[a - 1][0] > po) continue;
        kp.beginPath();
        kp.moveTo(s[a - 1][1] * meritko, s[a - 1][2] * meritko);
        for (let j = a; j < s.length && s[j - 1][0] <= po; ++j) kp.lineTo(s[j][1] * meritko, s[j][2] * meritko);
        kp.strokeStyle = barva(k[5 * i + 4], (st + 1) / kroku);
        kp.stroke();
      }
    }
  }
  // The first game under the second: a ring around a disc shows both.
  for (const skupina of [0, 1]) {
    if (!ukazana(skupina)) continue;
    for (let i = pocet - 1; i >= 0; --i) {
      if (k[5 * i + 3] !== skupina) continue;
      const x = k[5 * i] * meritko;
      const y = k[5 * i + 1] * meritko;
      const r = k[5 * i + 2] * meritko;
      kp.beginPath();
      if (skupina === 0) {
        kp.fillStyle = 'rgb(40,40,40)';
        kp.arc(x, y, r, 0, 2 * Math.PI);
        kp.fill();
        kp.beginPath();
        kp.fillStyle = barva(k[5 * i + 4]);
        kp.arc(x, y, Math.max(0, r - Math.max(1, r / 16)), 0, 2 * Math.PI);
        kp.fill();
      } else {
        const sirka = Math.max(2, r / 4);
        kp.fillStyle = barva(k[5 * i + 4]);
        kp.arc(x, y, r, 0, 2 * Math.PI);
        // On a canvas a few pixels wide (while full screen begins) the ring is
        // a disc: a negative radius would throw.
        kp.arc(x, y, Math.max(0, r - sirka), 0, 2 * Math.PI, true);
        kp.fill();
      }
    }
  }
  kresliObrysy(meritko, k);
  kresliKriz(meritko);
  obnovLegendu(k, pocet);
  if (!nakresleno) {
    nakresleno = true;
    // For the benchmark: when the table first had its pixels.
    performance.mark('stul-nakreslen');
  }
}

// Where the games parted: a white cross edged in black, over the balls.
function kresliKriz(meritko) {
  if (m._casRozchodu() < 0) return;
  const x = m._mistoRozchodu(0) * meritko;
  const y = m._mistoRozchodu(1) * meritko;
  const d = 6 * meritko;
  kp.save();
  kp.lineCap = 'round';
  for (const [barvaKrize, sirka] of [['#000000', Math.max(4, 1.2 * meritko)], ['#ffffff', Math.max(2, 0.6 * meritko)]]) {
    kp.strokeStyle = barvaKrize;
    kp.lineWidth = sirka;
    kp.beginPath();
    kp.moveTo(x - d, y - d);
    kp.lineTo(x + d, y + d);
    kp.moveTo(x - d, y + d);
    kp.lineTo(x + d, y - d);
    kp.stroke();
  }
  kp.restore();
}

// Where the echo is to bring the balls back: white dashes just outside each
// shown ball's edge, over the balls.
function kresliObrysy(meritko, k) {
  const pocet = m._pocetObrysu();
  if (pocet === 0) return;
  const o = new Float32Array(m.HEAPF32.buffer, m._obrysy(), 3 * pocet);
  kp.save();
  kp.strokeStyle = '#ffffff';
  kp.lineWidth = Math.max(1.5, 0.3 * meritko);
  kp.setLineDash([4 * kp.lineWidth, 3 * kp.lineWidth]);
  for (let i = 0; i < pocet; ++i) {
    if (!ukazana(k[5 * i + 3])) continue;
    kp.beginPath();
    kp.arc(o[3 * i] * meritko, o[3 * i + 1] * meritko, o[3 * i + 2] * meritko + kp.lineWidth, 0, 2 * Math.PI);
    kp.stroke();
  }
  kp.restore();
}

function pozadejKresbu() {
  if (kresbaCeka) return;
  kresbaCeka = true;
  requestAnimationFrame(kresli);
}

// Sharp on high-density screens: the canvas has the device's pixels.
function prizpusobPlatno() {
  const dpr = window.devicePixelRatio || 1;
  const r = platno.getBoundingClientRect();
  platno.width = Math.max(2, Math.round(r.width * dpr));
  platno.height = Math.max(1, Math.round(r.height * dpr));
  kresli();
}
new ResizeObserver(prizpusobPlatno).observe(platno);
// The chart follows its column, which its canvas never holds open.
new ResizeObserver(() => {
  const sirka = $('plochaGrafu').clientWidth;
  if (graf && sirka > 0 && sirka !== graf.width) graf.setSize({ width: sirka, height: kVyskaGrafu });
}).observe($('plochaGrafu'));

function obnovLegendu(k, pocet) {
  const znacky = document.querySelectorAll('#legenda .znacka');
  for (let i = 0; i < pocet; ++i) {
    const skupina = k[5 * i + 3];
    const z = znacky[skupina];
    if (!z || z.dataset.hotovo) continue;
    z.dataset.hotovo = '1';
    if (skupina === 0) z.style.background = barva(k[5 * i + 4]);
    else z.style.borderColor = barva(k[5 * i + 4]);
  }
}

// ---- The chart -----------------------------------------------------------

function pridejBodGrafu(cas, d) {
  dataGrafu[0].push(cas);
  dataGrafu[1].push(d > 0 ? d : null);
  dataGrafu[2].push(null);
  if (dataGrafu[0].length > kNejviceBoduGrafu) {
    dataGrafu = dataGrafu.map((rada) => rada.filter((_, i) => i % 2 === 0 || i === rada.length - 1));
  }
}

// The axes' numbers in the page's language, not the browser's: "1 000"
// and "0,001" beside the page's Czech, a small or huge one in powers of ten.
const formaty = new Map();
function cisloOsy(v) {
  if (v === null || v === undefined) return '';
  if (!formaty.has(jazyk)) {
    formaty.set(jazyk, [new Intl.NumberFormat(jazyk, { maximumSignificantDigits: 6 }),
      new Intl.NumberFormat(jazyk, { notation: 'scientific', maximumSignificantDigits: 3 })]);
  }
  const [bezny, mocniny] = formaty.get(jazyk);
  const a = Math.abs(v);
  return (a !== 0 && (a < 1e-3 || a >= 1e6) ? mocniny : bezny).format(v);
}
const popisyOsy = (u, hodnoty) => hodnoty.map(cisloOsy);

function cisloMistni(v, cifer) {
  return sDesetinnou(String(Number(v.toPrecision(cifer))));
}

// The desktop chart's pens: the live curve black, its fit grey.
const kZiva = '#000000';
const kVyskaGrafu = 260;
const kProlozeni = '#808080';

function vytvorGraf() {
  const prvek = $('plochaGrafu');
  prvek.replaceChildren();
  if (!uPlot) return;
  graf = new uPlot({
    width: prvek.clientWidth || 600,
    height: kVyskaGrafu,
    scales: { x: { time: false }, y: { distr: 3 } },
    axes: [{ label: t.osaCasu, values: popisyOsy }, { label: t.osaVzdalenosti, size: 70, values: popisyOsy }],
    series: [
      { label: t.osaCasu },
      { label: t.ziva, stroke: kZiva, width: 2, spanGaps: true },
      { label: t.prolozeni, stroke: kProlozeni, width: 3, dash: [12, 4, 2, 4], spanGaps: true },
    ],
    // Each entry's sample is a stretch of its curve, in its colour and
    // dashes (style.css turns the marker box into that line).
    // Names only: values under a resting pointer read "--" elsewhere.
    legend: {
      show: true,
      live: false,
      markers: { width: 3, dash: (u, i) => (i === 2 ? 'dashed' : 'solid'), fill: () => 'transparent' },
    },
    cursor: { drag: { x: false, y: false } },
  }, dataGrafu, prvek);
}

// While the table runs the chart redraws about four times a second: every
// tick's point is in it, and redrawing it at each interval would cost more
// than the 20 ticks themselves.
const kPeriodaGrafuMs = 250;
let posledniGraf = -Infinity;

function obnovGraf() {
  posledniGraf = performance.now();
  const data = dataGrafu;
  const c = m._prolozeni() ? new Float64Array(m.HEAPF64.buffer, m._rust(), 7) : null;
  data[2] = data[0].map(() => null);
  let popis;
  if (c && c[5]) {
    for (let i = 0; i < data[0].length; ++i) {
      if (data[0][i] >= c[2] && data[0][i] <= c[3]) data[2][i] = Math.exp(c[1] + c[0] * (data[0][i] - c[2]));
    }
    const usek = `${Math.round(c[2])}–${Math.round(c[3])}`;
    popis = t.rust.replace('%1', cisloMistni(c[0], 3)).replace('%2', usek).replace('%3', cisloMistni(c[6], 3));
  } else {
    popis = c ? t.rustNepresvedcivy.replace('%1', cisloMistni(c[4], 2)) : t.rustNezacal;
  }
  napis('rust', popis);
  // The chart's text alternative: what it shows, and the growth found.
  const alternativa = t.grafPopis.replace('%1', popis);
  if ($('plochaGrafu').getAttribute('aria-label') !== alternativa) $('plochaGrafu').setAttribute('aria-label', alternativa);
  if (data[1].some((d) => d !== null)) graf.setData(data);
}

// ---- Captions and state --------------------------------------------------

function obnovVse() {
  const bezi = m._bezi() === 1;
  napis('startStop', bezi ? t.stop : t.start);
  $('startStop').setAttribute('aria-pressed', String(bezi));
  $('krok').disabled = bezi;
  napis('rychlost', sDesetinnou(text(m._nazevRychlosti())));
  $('pomaleji').disabled = m._indexRychlosti() === 0;
  $('rychleji').disabled = m._indexRychlosti() + 1 >= m._pocetRychlosti();
  napis('cas', t.cas.replace('%1', text(m._cisloText(m._cas()))));
  napis('vzdalenost', t.vzdalenost.replace('%1', text(m._cisloText(m._vzdalenost()))));
  const rozchod = m._casRozchodu();
  napis('rozchod', rozchod >= 0 ? t.rozchod.replace('%1', text(m._cisloText(rozchod))) : '');
  // The table's label tells a screen reader the scene and where the run
  // stands; it changes only while the run stands, never announced by itself.
  if (!bezi) {
    const stav = [$('cas'), $('vzdalenost'), $('rozchod')].map((e) => e.textContent).filter((x) => x).join(', ');
    const popis = t.stulStav.replace('%1', t.stul).replace('%2', stav);
    if (platno.getAttribute('aria-label') !== popis) platno.setAttribute('aria-label', popis);
  }
  obnovOzvenu();
  napis('posunStolu', t.posunStolu.replace('%1', posunStolu(0)).replace('%2', posunStolu(1)));
  if (chybaVypoctu) napis('rust', t.chyba.replace('%1', chybaVypoctu));
  else if (graf && (!bezi || performance.now() - posledniGraf >= kPeriodaGrafuMs)) obnovGraf();
  pozadejKresbu();
}

/// The echo's countdown while it runs, then its return with each game's
/// distance from its start, three digits (the exact ones on hover).
function obnovOzvenu() {
  const zbyva = m._zbyvaDoNavratu();
  const cas = m._navrat(-1);
  napis('odpocet', zbyva >= 0 ? t.odpocet.replace('%1', String(Math.round(zbyva))) : '');
  let zprava = '';
  let presne = '';
  if (zbyva < 0 && cas >= 0) {
    const hra = (g) => {
      const d = m._navrat(g);
      return (d < kPrahNavratu ? t.hraVratila : t.hraMinula).replace('%1', String(g + 1))
        .replace('%2', Number.isFinite(d) ? cisloMistni(d, 3) : text(m._cisloText(d)));
    };
    zprava = t.navrat.replace('%1', text(m._cisloText(cas))).replace('%2', hra(0)).replace('%3', hra(1));
    presne = [0, 1].map((g) => text(m._cisloText(m._navrat(g)))).join(', ');
  }
  napis('navrat', zprava);
  if ($('navrat').title !== presne) $('navrat').title = presne;
  if (zbyva >= 0 || cas >= 0) $('ozvena').hidden = false;
}

/// A coordinate of the table's offset as typed, or, where float rounds it
/// away or cannot resolve it on the table, what the table holds and why.
function posunStolu(slozka) {
  const zadany = zkrat(text(m._posunStolu(slozka)));
  const varovani = m._varovaniPosunu(slozka);
  if (varovani === 0) return zadany;
  const drzeny = text(m._drzenyPosunStolu(slozka)).replace('E', 'e');
  return (varovani === 2 ? t.posunZmizi : t.posunPodRozlisenim)
    .replace('%1', drzeny).replace('%2', zadany);
}

/// A typed value of thousands of digits, cut to what a line can show.
function zkrat(cislo, nejvic = 24) {
  return cislo.length > nejvic ? `${cislo.slice(0, nejvic - 1)}…` : cislo;
}

/// Writes only what changed: each write costs the browser a new layout.
function napis(id, obsah) {
  const prvek = $(id);
  if (prvek.textContent !== obsah) prvek.textContent = obsah;
}

function popisy() {
  document.documentElement.lang = jazyk;
  document.title = t.titulek;
  const nastav = (id, popis, napoveda) => {
    $(id).textContent = popis;
    if (napoveda) $(id).title = napoveda;
  };
  nastav('znovu', t.znovu, t.znovuNapoveda);
  nastav('krok', t.krok, t.krokNapoveda);
  $('startStop').title = t.startNapoveda;
  for (const [id, popis] of [['pomaleji', t.pomaleji], ['rychleji', t.rychleji]]) {
    $(id).title = popis;
    $(id).setAttribute('aria-label', popis);
  }
  $('rychlost').title = t.rychlost;
  nastav('celaObrazovka', t.celaObrazovka);
  nastav('obrat', t.obrat, t.obratNapoveda);
  nastav('popisX', t.posunX);
  nastav('popisY', t.posunY);
  $('posunX').title = t.posunXNapoveda;
  $('posunY').title = t.posunYNapoveda;
  nastav('popisPredvoleb', t.predvolby);
  document.querySelectorAll('#predvolby button').forEach((b, i) => {
    b.textContent = t.predvolba.replace('%1', t.krokyLekce[i]).replace('%2', sDesetinnou(b.dataset.x))
      .replace('%3', sDesetinnou(b.dataset.y));
    b.title = t.predvolbyNapoveda;
  });
  nastav('vychozi', t.vychozi, t.vychoziNapoveda);
  nastav('grafVedle', t.grafVedle, t.grafVedleNapoveda);
  nastav('popisKontrastu', t.kontrast);
  nastav('popisZkratek', t.zkratky);
  $('zkratky').title = t.zkratkyNapoveda;
  nastav('klavesy', t.klavesy);
  nastav('instalovat', t.instalovat, t.instalovatNapoveda);
  nastav('nadpisNapovedy', t.napovedaNadpis);
  nastav('uvodNapovedy', t.napovedaUvod);
  $('tabulkaKlaves').replaceChildren(...t.napovedaKlavesy.map(([klavesa, co]) => {
    const radek = document.createElement('tr');
    for (const obsah of [klavesa, co]) radek.insertCell().textContent = obsah;
    return radek;
  }));
  nastav('poznamkaNapovedy', t.napovedaPoznamka);
  nastav('zavritNapovedu', t.zavrit);
  nastav('popisPrvni', t.prvniHra);
  nastav('popisDruhe', t.druhaHra);
  nastav('popisStop', t.stopy);
  $('delkaStopy').title = t.delkaStopy;
  $('delkaStopy').setAttribute('aria-label', t.delkaStopy);
  nastav('vymazStopy', t.vymazStopy);
  document.querySelectorAll('#legenda li > span:last-child').forEach((s, i) => (s.textContent = t.legenda[i]));
  nastav('ulozLog', t.ulozLog);
  nastav('ulozObrazek', t.ulozObrazek);
  nastav('popisJazyka', t.jazyk);
  nastav('nadpisGrafu', t.graf);
  platno.setAttribute('aria-label', t.stul);
  $('jazyk').value = jazyk;
  document.documentElement.classList.remove('cekaNaPopisy');
}

function zmenJazyk(novy) {
  const zPredtim = oddelovac();
  jazyk = novy;
  t = texty[jazyk];
  // The typed offsets follow the separator; the log's changes at the next
  // start over, as the desktop's regional settings would.
  for (const pole of [$('posunX'), $('posunY')]) pole.value = pole.value.replaceAll(zPredtim, oddelovac());
  m._nastavOddelovac(oddelovac().codePointAt(0));
  popisy();
  vytvorGraf();
  ukazVaduPosunu();
  obnovVse();
  obnovAdresu();
  ulozVolby();
}

// ---- Preferences kept, the address shared --------------------------------

const kontrast = () => $('kontrast').checked;
const zkratky = () => $('zkratky').checked;
const nazevRychlosti = () => text(m._nazevRychlosti()).replace(/x$/, '');

function ulozVolby() {
  try {
    localStorage.setItem(kKlicVoleb, JSON.stringify({
      jazyk, rychlost: nazevRychlosti(), stopy: $('stopy').checked, delkaStopy: $('delkaStopy').value,
      kontrast: kontrast(), zkratky: zkratky(),
    }));
  } catch {
    // No storage here: the choices last as long as the page.
  }
}

/// The speed whose name (as "0.5", "20" or "20x", either separator) is
/// given; false, and the speed unchanged, for any other text.
function nastavRychlost(nazev) {
  const hledany = String(nazev).trim().replace(',', '.').replace(/x$/i, '');
  const puvodni = m._indexRychlosti();
  while (m._zpomal()) { /* to the slowest */ }
  for (;;) {
    if (nazevRychlosti() === hledany) return true;
    if (!m._zrychli()) break;
  }
  while (m._indexRychlosti() > puvodni) m._zpomal();
  while (m._indexRychlosti() < puvodni) m._zrychli();
  return false;
}

/// The page's own address names the set-up as it stands, so that a copied
/// link opens the same run: the offset the table was built with, the speed
/// and the language. The history keeps no entry per change.
function obnovAdresu() {
  const p = new URLSearchParams(location.search);
  const presne = (slozka) => {
    const s = text(m._posunStolu(slozka));
    return jazyk === 'cs' ? s.replaceAll(',', '.') : s;
  };
  p.set('offset-x', presne(0));
  p.set('offset-y', presne(1));
  p.set('speed', nazevRychlosti());
  p.set('lang', jazyk);
  const adresa = `${location.pathname}?${p}${location.hash}`;
  if (adresa !== location.pathname + location.search + location.hash) history.replaceState(history.state, '', adresa);
}

function nastavKontrast() {
  document.documentElement.classList.toggle('kontrast', kontrast());
  pozadejKresbu();
}

function prepniGrafVedle() {
  const vedle = $('stranka').classList.toggle('grafVedle');
  $('grafVedle').setAttribute('aria-pressed', String(vedle));
}

function ukazNapovedu() {
  if (!$('napoveda').open) $('napoveda').showModal();
}

// ---- Saving --------------------------------------------------------------

function stahni(blob, jmeno) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = jmeno;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function ulozLog() {
  // The module's bytes as they are: CR LF and the separator included.
  const bajty = m.HEAPU8.slice(m._logText(), m._logText() + m._delkaLogu());
  stahni(new Blob([bajty], { type: 'text/plain' }), 'trefomat.txt');
}

// ---- Keys and controls ---------------------------------------------------

// The whole page goes full screen, so that the readouts and, after G, the
// chart stay beside the table; where a browser has no full screen (a
// phone's), the button is not offered.
function celaObrazovka() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.fullscreenEnabled) $('stranka').requestFullscreen?.();
}
$('celaObrazovka').hidden = !document.fullscreenEnabled;

function zrychli() { m._zrychli(); obnovVse(); obnovAdresu(); ulozVolby(); }
function zpomal() { m._zpomal(); obnovVse(); obnovAdresu(); ulozVolby(); }

function nastavPosunAZnovu(x, y) {
  $('posunX').value = sDesetinnou(x);
  $('posunY').value = sDesetinnou(y);
  znovu();
}

$('startStop').addEventListener('click', stisk);
$('znovu').addEventListener('click', znovu);
$('krok').addEventListener('click', dalsiTik);
$('rychleji').addEventListener('click', zrychli);
$('pomaleji').addEventListener('click', zpomal);
$('celaObrazovka').addEventListener('click', celaObrazovka);
$('obrat').addEventListener('click', obrat);
$('grafVedle').addEventListener('click', prepniGrafVedle);
$('vychozi').addEventListener('click', () => nastavPosunAZnovu('0.1', '0'));
$('vymazStopy').addEventListener('click', () => { vymazStopy(); pozadejKresbu(); });
for (const id of ['prvniHra', 'druhaHra']) $(id).addEventListener('change', pozadejKresbu);
for (const id of ['stopy', 'delkaStopy']) $(id).addEventListener('change', () => { pozadejKresbu(); ulozVolby(); });
$('kontrast').addEventListener('change', () => { nastavKontrast(); ulozVolby(); });
$('zkratky').addEventListener('change', ulozVolby);
$('klavesy').addEventListener('click', ukazNapovedu);
$('ulozLog').addEventListener('click', ulozLog);
$('ulozObrazek').addEventListener('click', () => platno.toBlob((b) => stahni(b, 'trefomat-stul.png')));
$('jazyk').addEventListener('change', (e) => zmenJazyk(e.target.value));
for (const pole of [$('posunX'), $('posunY')]) pole.addEventListener('input', ukazVaduPosunu);
// Enter applies the offset and leaves the field, so that R or Space
// pressed next reach the table, not the field.
$('posun').addEventListener('submit', (e) => e.preventDefault());
for (const pole of [$('posunX'), $('posunY')]) {
  pole.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    if (znovu()) keStolu();
  });
  // A click into a field selects its text, so that what is typed replaces
  // it; a second click places the caret.
  let vybrat = false;
  pole.addEventListener('pointerdown', () => { vybrat = document.activeElement !== pole; });
  pole.addEventListener('click', () => {
    if (vybrat) pole.select();
    vybrat = false;
  });
}
$('predvolby').addEventListener('click', (e) => {
  const b = e.target.closest('button');
  if (b) nastavPosunAZnovu(b.dataset.x, b.dataset.y);
});

// A control clicked with the pointer hands the keys back to the table, so
// that Space, R and + drive the run after a click on a button, a box or a
// list; one pressed from the keyboard keeps them, as Tab left them.
let ukazatelem = false;
document.addEventListener('pointerdown', () => { ukazatelem = true; }, true);
document.addEventListener('keydown', () => { ukazatelem = false; }, true);
document.addEventListener('click', (e) => {
  const prvek = e.target.closest?.('button');
  if (e.detail === 0 || !prvek || prvek.closest('dialog') || prvek.id === 'klavesy') return;
  if (prvek.closest('#predvolby') || prvek.id === 'vychozi' || prvek.id === 'znovu') keStolu();
  else platno.focus({ preventScroll: true });
});
document.addEventListener('change', (e) => {
  if (ukazatelem && e.target.matches('input[type="checkbox"], select') && e.target.id !== 'jazyk') {
    platno.focus({ preventScroll: true });
  }
});

document.addEventListener('keydown', (e) => {
  if (e.ctrlKey || e.altKey || e.metaKey) return;
  // The open help takes the keys; F1 there opens no browser's help instead.
  if ($('napoveda').open) {
    if (e.key === 'F1') e.preventDefault();
    return;
  }
  // F1 and F11 work anywhere, even with the one-key shortcuts off.
  if (e.key === 'F1' || e.key === 'F11') {
    e.preventDefault();
    (e.key === 'F1' ? ukazNapovedu : celaObrazovka)();
    return;
  }
  const cil = e.target;
  // Typing in a field never drives the run.
  if (!zkratky() || cil.matches('input:not([type="checkbox"]), textarea, [contenteditable]')) return;
  // Space and Enter press a focused control, the arrows move in a list.
  if ((e.key === ' ' || e.key === 'Enter') && cil.matches('button, input, select, a[href], summary')) return;
  if (cil.matches('select') && e.key.startsWith('Arrow')) return;
  const akce = { ' ': stisk, r: znovu, R: znovu, '+': zrychli, '=': zrychli, '-': zpomal,
    ArrowRight: dalsiTik, v: obrat, V: obrat, Backspace: obrat, g: prepniGrafVedle, G: prepniGrafVedle,
    '?': ukazNapovedu }[e.key];
  if (!akce) return;
  // Space would scroll the page, a letter would pick from a list.
  e.preventDefault();
  // A held Space presses once, as in the desktop's window; a held V would
  // reverse again and again.
  if ((e.key === ' ' || obrat === akce) && e.repeat) return;
  akce();
});

// Installing, where the browser offers it: a button of the page's own.
let instalace = null;
window.addEventListener('beforeinstallprompt', (e) => {
  e.preventDefault();
  instalace = e;
  $('instalovat').hidden = false;
});
$('instalovat').addEventListener('click', async () => {
  if (!instalace) return;
  instalace.prompt();
  await instalace.userChoice;
  instalace = null;
  $('instalovat').hidden = true;
});
window.addEventListener('appinstalled', () => { $('instalovat').hidden = true; });

// ---- Start ---------------------------------------------------------------

// The page never reads the distance record: it is not kept, so that an hour
// at 20x does not fill the memory with it.
m._nastavZapis(1, 0);
$('posunX').value = sDesetinnou(parametry.get('offset-x') ?? '0.1');
$('posunY').value = sDesetinnou(parametry.get('offset-y') ?? '0');
if (typeof volby.stopy === 'boolean') $('stopy').checked = volby.stopy;
if ([...$('delkaStopy').options].some((o) => o.value === String(volby.delkaStopy))) $('delkaStopy').value = String(volby.delkaStopy);
if (typeof volby.kontrast === 'boolean') $('kontrast').checked = volby.kontrast;
else $('kontrast').checked = matchMedia('(prefers-contrast: more)').matches;
if (typeof volby.zkratky === 'boolean') $('zkratky').checked = volby.zkratky;
nastavKontrast();
if (!(parametry.has('speed') && nastavRychlost(parametry.get('speed'))) && volby.rychlost !== undefined) {
  nastavRychlost(volby.rychlost);
}
popisy();
vytvorGraf();
if (!znovu()) {
  // A shared offset that is refused: its fields and reason stay shown
  // beside the default run.
  m._znovu();
  vymazStopy();
  dataGrafu = [[m._cas()], [null], [null]];
  obnovVse();
}
// Drawn now, not at the next frame: a headless browser's --screenshot takes
// the page as it is at its load event.
prizpusobPlatno();
({ default: uPlot } = await import('./vendor/uPlot.min.mjs'));
vytvorGraf();
obnovVse();
document.body.dataset.pripraveno = '1';
// Offline after the first visit: the service worker keeps the page's files.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
