// The exported web page in a real browser: Debian's chromium, headless,
// driven by puppeteer-core, with every request but the page itself refused.
// The crossword (tests/data/web/crossword.txt) has words sharing cells, a
// bent word, two words starting in one cell, Cyrillic clues and a title and
// clue full of markup characters. It is stored with the program's own writer
// (make_slot) and exported by the real command, `grivlo --export`. Where an
// arrow leads and what «Проверить» shows are held to the app's own rules
// (page_rules: GridNavigation and AnswerCheck on the same slot file).
//
// BROWSER=firefox runs the same in Debian's firefox-esr, over WebDriver BiDi;
// what only the DevTools protocol gives (the accessibility tree, text sent as
// a phone's keyboard sends it, media emulation) is left to Chromium.
//
// Environment: GRIVLO, MAKE_SLOT, PAGE_RULES (executables), GRIVLO_SOURCE_DIR,
// WEB_ARTIFACTS (screenshots kept), GRIVLO_SCREENSHOTS (a folder: the README's
// picture is written there), BROWSER (chromium or firefox), BROWSER_PATH.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const env = (name) => {
    const value = process.env[name];
    assert.ok(value, `${name} is not set`);
    return value;
};

const TITLE = '<b>Звери</b> & "кино" \'ёж\'';
const CLUES = [
    '1) Домашний зверь, «мурлыка»',
    '2) Бежит по проводам',
    '3) Самый большой зверь моря',
    '4) Его смотрят в зале',
    '5) Колючий <зверёк> & "друг"',
];
const ANSWERS = ['КОТ', 'ТОК', 'КИТ', 'КИНО', 'ЁЖ'];
// What the solver types, cell by cell: all right but КИТ (Ы for its Т).
const TYPED = { 0: 'К', 4: 'О', 8: 'Т', 9: 'О', 10: 'К', 14: 'И', 15: 'Ы', 1: 'И', 2: 'Н', 3: 'О', 16: 'Ё', 20: 'Ж' };
const FIREFOX = process.env.BROWSER === 'firefox';
const chromiumOnly = FIREFOX ? 'the DevTools protocol only' : false;
const GREEN = 'rgb(0, 128, 0)';
const RED = 'rgb(255, 0, 0)';
const BLACK = 'rgb(0, 0, 0)';

let work;
let pageFile;
let plainPageFile;
let widePageFile;
let pageUrl;
let rules;
let browser;
const artifacts = path.join(process.env.WEB_ARTIFACTS || fs.mkdtempSync(path.join(os.tmpdir(), 'web-artifacts-')),
    FIREFOX ? 'firefox' : 'chromium');

before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'grivlo-web-'));
    fs.mkdirSync(artifacts, { recursive: true });
    const slots = path.join(work, 'DATA', 'CROSSWORDS');
    fs.mkdirSync(slots, { recursive: true });
    const slotFile = path.join(slots, 'Crossword2.txt');
    execFileSync(env('MAKE_SLOT'), [path.join(env('GRIVLO_SOURCE_DIR'), 'tests/data/web/crossword.txt'), slotFile]);
    pageFile = path.join(work, 'Звери.html');
    // As from a terminal with no display.
    const noDisplay = { ...process.env, HOME: work, XDG_DATA_HOME: path.join(work, 'share') };
    delete noDisplay.DISPLAY;
    delete noDisplay.WAYLAND_DISPLAY;
    delete noDisplay.QT_QPA_PLATFORM;
    execFileSync(env('GRIVLO'), ['--export', '2', pageFile], { cwd: work, env: noDisplay, stdio: 'pipe' });
    pageUrl = pathToFileURL(pageFile).href;
    // A plain crossword for the README's picture.
    execFileSync(env('MAKE_SLOT'), [path.join(env('GRIVLO_SOURCE_DIR'), 'tests/data/player/crossing.txt'),
        path.join(slots, 'Crossword7.txt')]);
    plainPageFile = path.join(work, 'Дом и сад.html');
    execFileSync(env('GRIVLO'), ['--export', '7', plainPageFile], { cwd: work, env: noDisplay, stdio: 'pipe' });
    // A grid wider than a phone: one word of 30 letters along a row.
    const wide = path.join(work, 'wide.txt');
    const cells = Array.from({ length: 30 }, (_, column) => String(column)).join('\r\n');
    fs.writeFileSync(wide, `Wide\r\n30 1\r\n1\r\n30\r\n${cells}\r\n${'AB'.repeat(15)}\r\nLong\r\n`);
    execFileSync(env('MAKE_SLOT'), [wide, path.join(slots, 'Crossword8.txt')]);
    widePageFile = path.join(work, 'wide.html');
    execFileSync(env('GRIVLO'), ['--export', '8', widePageFile], { cwd: work, env: noDisplay, stdio: 'pipe' });

    const letters = path.join(work, 'letters.json');
    fs.writeFileSync(letters, JSON.stringify(TYPED));
    rules = JSON.parse(execFileSync(env('PAGE_RULES'), [slotFile, letters], { encoding: 'utf8' }));

    browser = await puppeteer.launch(FIREFOX
        ? { browser: 'firefox', executablePath: process.env.BROWSER_PATH || '/usr/bin/firefox-esr', headless: true }
        : {
            executablePath: process.env.BROWSER_PATH || '/usr/bin/chromium',
            headless: true,
            // Root (CI) has no user namespaces for the sandbox.
            args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--lang=ru'],
        });
});

after(async () => {
    if (browser)
        await browser.close();
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

// A page on the exported file with every other request refused and counted,
// and every error and policy violation kept.
async function openPage({ viewport = { width: 1000, height: 700 }, beforeLoad, file = pageFile } = {}) {
    const pageUrl = pathToFileURL(file).href;
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const requests = [];
    const problems = [];
    await page.setRequestInterception(true);
    page.on('request', (request) => {
        requests.push(request.url());
        if (request.url() === pageUrl)
            request.continue();
        else
            request.abort();
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning')
            problems.push(`console: ${message.text()}`);
    });
    await page.evaluateOnNewDocument(() => {
        window.policyViolations = [];
        document.addEventListener('securitypolicyviolation', (e) =>
            window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    if (beforeLoad)
        await beforeLoad(page);
    await page.goto(pageUrl, { waitUntil: 'load' });
    const finish = async () => {
        assert.deepEqual(await page.evaluate(() => window.policyViolations), [], 'the page broke its own policy');
        assert.deepEqual(problems, []);
        // Firefox shows no request for a file to the interception at all.
        assert.deepEqual(requests.filter((url) => url !== pageUrl), [], 'the page asked for something besides itself');
        if (!FIREFOX)
            assert.deepEqual(requests, [pageUrl]);
        await page.close();
    };
    return { page, finish };
}

const focusedCell = (page) => page.evaluate(() => Number(document.activeElement.dataset.cell ?? -1));
const cellValues = (page) =>
    page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll('.grid input'), (i) => [i.dataset.cell, i.value])));
const cellColours = (page) =>
    page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll('.grid input'), (i) => [i.dataset.cell, getComputedStyle(i).color])));

// A key of a Russian keyboard, as the browser gets it from one: the key
// event carries the letter.
async function pressLetter(page, letter) {
    if (FIREFOX)
        return page.keyboard.type(letter);
    const client = await page.createCDPSession();
    await client.send('Input.dispatchKeyEvent', { type: 'keyDown', key: letter, text: letter, unmodifiedText: letter });
    await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key: letter });
    await client.detach();
}

// A phone's keyboard or an input method: the letter arrives as text, with no
// usable key event.
async function insertText(page, text) {
    if (FIREFOX)
        return page.keyboard.type(text);
    const client = await page.createCDPSession();
    await client.send('Input.insertText', { text });
    await client.detach();
}

async function clickCell(page, cell) {
    await page.click(`input[data-cell="${cell}"]`);
    assert.equal(await focusedCell(page), cell);
}

async function typeEverything(page) {
    // КОТ from its first cell: each letter moves on along the word, and
    // takes the capitals every answer is written in.
    await clickCell(page, 0);
    for (const letter of 'кот')
        await pressLetter(page, letter);
    assert.equal(await focusedCell(page), 8, 'the last letter of a word keeps the focus');
    // Down from Т goes along ТОК, and typing follows ТОК.
    await page.keyboard.press('ArrowDown');
    assert.equal(await focusedCell(page), 9);
    for (const letter of 'ОК')
        await pressLetter(page, letter);
    assert.equal(await focusedCell(page), 10);
    // Right from К goes along the bent word КИТ, whose typing turns down.
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusedCell(page), 14);
    await pressLetter(page, 'И');
    assert.equal(await focusedCell(page), 15, 'typing follows a bent word round its bend');
    await pressLetter(page, 'Ы');
    // КИНО down from its second cell, as a phone types.
    await clickCell(page, 1);
    for (const letter of 'иНо')
        await insertText(page, letter);
    assert.equal(await focusedCell(page), 3);
    // Tab goes on in the order of the cell numbers.
    await clickCell(page, 15);
    await page.keyboard.press('Tab');
    assert.equal(await focusedCell(page), 16);
    for (const letter of 'ЁЖ')
        await pressLetter(page, letter);
    assert.equal(await focusedCell(page), 20);
}

test('the page shows the crossword as text, fetches nothing, and names its cells', async () => {
    const { page, finish } = await openPage();
    assert.equal(await page.title(), TITLE);
    assert.equal(await page.$eval('h1', (h) => h.textContent), TITLE);
    assert.equal(await page.$$eval('h1 *, li *', (e) => e.length), 0, 'markup in a title or clue became elements');
    assert.equal(await page.$$eval('script', (s) => s.length), 2);
    assert.deepEqual(await page.$$eval('.clues li', (items) => items.map((li) => li.textContent)), CLUES);
    assert.equal(await page.$$eval('.clues h3', (h) => h.length), 0, 'a bent word: one list, no headings');
    // No answer in the document the browser holds, in any form it shows.
    const html = await page.content();
    for (const answer of ANSWERS)
        assert.ok(!html.includes(answer), answer);

    // What a screen reader is given: the names the browser computes.
    const boxes = [];
    if (FIREFOX) {
        boxes.push(...await page.$$eval('.grid input', (inputs) => inputs.map((i) => i.getAttribute('aria-label'))));
    } else {
        const walk = (node) => {
            if (node.role === 'textbox')
                boxes.push(node.name);
            (node.children || []).forEach(walk);
        };
        walk(await page.accessibility.snapshot());
    }
    assert.deepEqual(boxes, [
        'Клетка: столбец 1, ряд 1; начало слов 1, 4',
        'Клетка: столбец 1, ряд 2',
        'Клетка: столбец 1, ряд 3',
        'Клетка: столбец 1, ряд 4',
        'Клетка: столбец 2, ряд 1',
        'Клетка: столбец 3, ряд 1; начало слова 2',
        'Клетка: столбец 3, ряд 2',
        'Клетка: столбец 3, ряд 3; начало слова 3',
        'Клетка: столбец 4, ряд 3',
        'Клетка: столбец 4, ряд 4',
        'Клетка: столбец 5, ряд 1; начало слова 5',
        'Клетка: столбец 6, ряд 1',
    ]);
    const described = await page.$eval('input[data-cell="10"]', (i) =>
        i.getAttribute('aria-describedby').split(' ').map((id) => document.getElementById(id).textContent));
    assert.deepEqual(described, [CLUES[1], CLUES[2]]);

    // Each number whole, inside its cell, above the letter's place.
    const numbers = await page.$$eval('.num', (spans) => spans.map((span) => {
        const n = span.getBoundingClientRect();
        const c = span.parentElement.getBoundingClientRect();
        return { text: span.textContent, inside: n.left >= c.left && n.right <= c.right && n.top >= c.top,
                 aboveMiddle: n.bottom <= c.top + c.height * 0.45 };
    }));
    assert.deepEqual(numbers.map((n) => n.text), ['1,4', '2', '3', '5']);
    for (const n of numbers)
        assert.ok(n.inside && n.aboveMiddle, JSON.stringify(n));
    await finish();
});

test('the arrows lead where the app\'s grid leads them', async () => {
    const { page, finish } = await openPage();
    let moves = 0;
    for (const [from, targets] of Object.entries(rules.arrows)) {
        for (const [key, target] of Object.entries(targets)) {
            await clickCell(page, Number(from));
            await page.keyboard.press(key);
            assert.equal(await focusedCell(page), target < 0 ? Number(from) : target, `${key} from cell ${from}`);
            ++moves;
        }
    }
    assert.equal(moves, 12 * 4);
    // Some of those, spelled out: a gap jumped on a row, the left one of two
    // equally near cells off the column, and no cell that way.
    assert.equal(rules.arrows['8'].ArrowRight, 16);
    assert.equal(rules.arrows['4'].ArrowDown, 1);
    assert.equal(rules.arrows['20'].ArrowRight, -1);
    await finish();
});

test('typing replaces a letter and moves on; Backspace and Delete empty a cell', async () => {
    const { page, finish } = await openPage();
    await clickCell(page, 4);
    await pressLetter(page, 'А');
    await clickCell(page, 4);
    await page.keyboard.press('End'); // the caret after the letter
    await pressLetter(page, 'О');
    const values = await cellValues(page);
    assert.equal(values['4'], 'О', 'the new letter replaced the old one');
    assert.equal(await focusedCell(page), 8, 'and the focus went on along КОТ');
    // The same from a phone's keyboard.
    await clickCell(page, 4);
    await insertText(page, 'Я');
    assert.equal((await cellValues(page))['4'], 'Я');
    assert.equal(await focusedCell(page), 8);

    await clickCell(page, 4);
    await page.keyboard.press('Backspace');
    assert.equal((await cellValues(page))['4'], '');
    assert.equal(await focusedCell(page), 4);
    await pressLetter(page, 'О');
    await clickCell(page, 4);
    await page.keyboard.press('Home');
    await page.keyboard.press('Delete');
    assert.equal((await cellValues(page))['4'], '');
    await finish();
});

test('«Проверить» colours each word as the player does and says how many are right', async () => {
    const { page, finish } = await openPage();
    await typeEverything(page);
    assert.deepEqual(await cellValues(page), Object.fromEntries(Object.entries(TYPED).map(([c, l]) => [c, l])));

    // From the keyboard: Tab out of the grid goes on past the clues? The
    // buttons come before the grid, so Shift+Tab from the first cell reaches
    // them.
    await clickCell(page, 0);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Открыть слово');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 4; ++i)
        await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Проверить');
    await page.keyboard.press('Enter');

    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const status = await page.$eval('#status', (s) => s.textContent);
    assert.equal(status, 'Верно 4 слова из 5');
    assert.equal(status, rules.summary);
    const live = await page.$eval('#status', (s) => [s.getAttribute('role'), s.getAttribute('aria-live')]);
    assert.deepEqual(live, ['status', 'polite']);

    const colours = await cellColours(page);
    const expected = Object.fromEntries(Object.entries(rules.verdicts).map(([c, right]) => [c, right ? GREEN : RED]));
    assert.deepEqual(colours, expected);
    // Spelled out: КИТ is wrong; the К it shares with the right ТОК is red
    // (КИТ comes later), the Т that КОТ shares with ТОК green, the К that
    // КОТ shares with КИНО green.
    assert.deepEqual([colours['10'], colours['14'], colours['15']], [RED, RED, RED]);
    assert.deepEqual([colours['8'], colours['9'], colours['0'], colours['16']], [GREEN, GREEN, GREEN, GREEN]);
    assert.deepEqual(await page.$$eval('input[aria-invalid="true"]', (i) => i.map((e) => Number(e.dataset.cell))), [10, 14, 15]);

    await page.screenshot({ path: path.join(artifacts, 'checked.png') });

    // A letter retyped after a check keeps its colour until the next one.
    await clickCell(page, 15);
    await pressLetter(page, 'Т');
    assert.equal((await cellColours(page))['15'], RED);

    // «Убрать цвета»: the letters stay, black.
    await page.click('#uncolour');
    assert.ok(Object.values(await cellColours(page)).every((c) => c === BLACK));
    assert.equal((await cellValues(page))['15'], 'Т');
    assert.equal(await page.$eval('#status', (s) => s.textContent), '');

    // All right now.
    await page.click('#check');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), 'Верно 5 слов из 5');
    assert.ok(Object.values(await cellColours(page)).every((c) => c === GREEN));

    // «Очистить»: no letters, no colours.
    await page.click('#clear');
    assert.ok(Object.values(await cellValues(page)).every((v) => v === ''));
    assert.ok(Object.values(await cellColours(page)).every((c) => c === BLACK));
    // Checked empty: every word is wrong.
    await page.click('#check');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), 'Верно 0 слов из 5');
    await finish();
});

test('where the browser lacks crypto.subtle the page computes the digests itself', async () => {
    const { page, finish } = await openPage({
        beforeLoad: (p) => p.evaluateOnNewDocument(() => {
            Object.defineProperty(Crypto.prototype, 'subtle', { get: () => undefined });
        }),
    });
    assert.equal(await page.evaluate(() => window.crypto.subtle), undefined);
    await typeEverything(page);
    await page.click('#check');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), rules.summary);
    const colours = await cellColours(page);
    assert.deepEqual(colours, Object.fromEntries(Object.entries(rules.verdicts).map(([c, r]) => [c, r ? GREEN : RED])));
    await finish();
});

test('«Открыть букву» and «Открыть слово» show the answer\'s letters grey until typed over or checked', async () => {
    const { page, finish } = await openPage();
    const GREY = 'rgb(128, 128, 128)';
    // Nothing chosen yet: the page says what to do.
    await page.click('#reveal-letter');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), 'Сначала выберите клетку слова');
    assert.ok(Object.values(await cellValues(page)).every((v) => v === ''));

    // КОТ from its middle: the letter, grey, and the focus leads on.
    await clickCell(page, 4);
    await page.click('#reveal-letter');
    await page.waitForFunction(() => document.querySelector('input[data-cell="4"]').value !== '');
    assert.equal((await cellValues(page))['4'], 'О');
    assert.equal((await cellColours(page))['4'], GREY);
    assert.equal(await focusedCell(page), 8);

    // The bent КИТ whole, from its bend.
    await clickCell(page, 14);
    await page.click('#reveal-word');
    await page.waitForFunction(() => document.querySelector('input[data-cell="15"]').value !== '');
    const values = await cellValues(page);
    assert.deepEqual([values['10'], values['14'], values['15']], ['К', 'И', 'Т']);
    const colours = await cellColours(page);
    assert.deepEqual([colours['10'], colours['14'], colours['15']], [GREY, GREY, GREY]);
    assert.equal(await focusedCell(page), 14);

    // Typed over, a letter is the solver's own again.
    await pressLetter(page, 'и');
    assert.equal((await cellColours(page))['14'], BLACK);
    assert.equal((await cellValues(page))['14'], 'И');

    // A shown letter counts as typed: КИТ is right, and green like any other.
    await page.click('#check');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), 'Верно 1 слово из 5');
    const checked = await cellColours(page);
    assert.deepEqual([checked['14'], checked['15']], [GREEN, GREEN]);
    assert.equal(checked['4'], RED, 'КОТ is not whole: its shown О takes the verdict too');
    await finish();
});

test('on a phone the page fits its width and the clues stay readable', async () => {
    // Firefox takes the width alone.
    const phone = FIREFOX ? { width: 360, height: 740 } : { width: 360, height: 740, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    const { page, finish } = await openPage({ viewport: phone });
    const layout = await page.evaluate(() => {
        const grid = document.querySelector('.grid-scroll').getBoundingClientRect();
        const clue = document.querySelector('.clues li');
        return {
            pageWidth: document.documentElement.scrollWidth,
            gridRight: grid.right,
            clueFont: parseFloat(getComputedStyle(clue).fontSize),
            clueWidth: clue.getBoundingClientRect().width,
            cell: document.querySelector('.cell').getBoundingClientRect().width,
        };
    });
    assert.ok(layout.pageWidth <= 360, JSON.stringify(layout));
    assert.ok(layout.gridRight <= 360, JSON.stringify(layout));
    assert.ok(layout.clueFont >= 16, JSON.stringify(layout));
    assert.ok(layout.clueWidth >= 250, JSON.stringify(layout));
    assert.ok(layout.cell >= 32, 'cells big enough to tap');
    await page.screenshot({ path: path.join(artifacts, 'phone.png'), fullPage: true });
    await finish();

    // A grid wider than the screen scrolls inside its box; the page does not,
    // and the focused cell is brought into view.
    const wide = await openPage({ viewport: phone, file: widePageFile });
    const scrolled = await wide.page.evaluate(() => {
        const box = document.querySelector('.grid-scroll');
        return { pageWidth: document.documentElement.scrollWidth, boxWidth: box.clientWidth, gridWidth: box.scrollWidth };
    });
    assert.ok(scrolled.pageWidth <= 360, JSON.stringify(scrolled));
    assert.ok(scrolled.gridWidth > scrolled.boxWidth + 500, JSON.stringify(scrolled));
    await clickCell(wide.page, 0);
    for (let i = 0; i < 29; ++i)
        await wide.page.keyboard.press('ArrowRight');
    assert.equal(await focusedCell(wide.page), 29);
    const last = await wide.page.$eval('input[data-cell="29"]', (i) => i.getBoundingClientRect().right);
    assert.ok(last <= 360, `the last cell ends at ${last}`);
    await wide.finish();
});

test('printing gives the blank puzzle: grid and clues, no buttons, no letters', { skip: chromiumOnly }, async () => {
    const { page, finish } = await openPage();
    await typeEverything(page);
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => ({
        tools: getComputedStyle(document.querySelector('.tools')).display,
        letters: Array.from(document.querySelectorAll('.grid input'), (i) => getComputedStyle(i).color),
        numbers: getComputedStyle(document.querySelector('.num')).display,
        clues: getComputedStyle(document.querySelector('.clues')).display,
        cellsShown: Array.from(document.querySelectorAll('.cell')).every((c) => c.getBoundingClientRect().width > 0),
    }));
    assert.equal(printed.tools, 'none');
    assert.ok(printed.letters.every((c) => c === 'rgba(0, 0, 0, 0)'), printed.letters.join());
    assert.notEqual(printed.numbers, 'none');
    assert.notEqual(printed.clues, 'none');
    assert.ok(printed.cellsShown);
    const pdf = await page.pdf({ format: 'A4' });
    assert.ok(pdf.length > 1000);
    await finish();

    // A grid of 30 columns shrinks its cells to the width of an A4 page.
    const wide = await openPage({ file: widePageFile });
    await wide.page.emulateMediaType('print');
    const width = await wide.page.$$eval('.cell', (cells) =>
        Math.max(...cells.map((c) => c.getBoundingClientRect().right)) - Math.min(...cells.map((c) => c.getBoundingClientRect().left)));
    assert.ok(width <= 181 * 96 / 25.4, `the printed grid is ${width}px wide`);
    await wide.finish();
});

test('a plain crossword, checked (the README\'s picture)', async () => {
    const { page, finish } = await openPage({ file: plainPageFile, viewport: { width: 720, height: 330 } });
    assert.equal(await page.title(), 'Дом и сад');
    // Every word runs straight: the clues stand under the two headings.
    const lists = await page.$$eval('.clues h3', (headings) => headings.map((h) =>
        [h.textContent, Array.from(h.nextElementSibling.querySelectorAll('li'), (li) => li.id)]));
    assert.deepEqual(lists, [['По горизонтали', ['q1', 'q4']], ['По вертикали', ['q2', 'q3']]]);
    // ДОМ across, ДАР and МАК down, РАК across the bottom, typed РОК.
    const typed = { 0: 'Д', 3: 'О', 6: 'М', 1: 'А', 2: 'Р', 7: 'А', 8: 'К', 5: 'О' };
    for (const [cell, letter] of Object.entries(typed)) {
        await clickCell(page, Number(cell));
        await insertText(page, letter);
    }
    await page.click('#check');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (s) => s.textContent), 'Верно 3 слова из 4');
    const colours = await cellColours(page);
    assert.deepEqual([colours['0'], colours['3'], colours['1'], colours['6'], colours['7']], [GREEN, GREEN, GREEN, GREEN, GREEN]);
    assert.deepEqual([colours['2'], colours['5'], colours['8']], [RED, RED, RED], 'РАК, the later word, colours its crossings');
    await page.evaluate(() => document.activeElement.blur());
    await page.mouse.move(700, 320);
    assert.equal(await page.$$eval('.in-word', (cells) => cells.length), 0, 'the word shaded with no cell focused');
    await page.screenshot({ path: path.join(artifacts, 'plain-checked.png') });
    if (process.env.GRIVLO_SCREENSHOTS && !FIREFOX)
        await page.screenshot({ path: path.join(process.env.GRIVLO_SCREENSHOTS, 'web-page-checked.png') });
    await finish();
});
