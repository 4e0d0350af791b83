'use strict';
(function () {
    const data = JSON.parse(document.getElementById('crossword').textContent);
    const words = data.words;
    const status = document.getElementById('status');

    // Cell number = column * rows + row, as in the slot file.
    const inputs = new Map();
    for (const input of document.querySelectorAll('.grid input'))
        inputs.set(Number(input.dataset.cell), input);
    const cellOrder = Array.from(inputs.keys()).sort((a, b) => a - b);
    const wordsOfCell = new Map();
    words.forEach((word, index) => {
        for (const cell of word.cells) {
            const list = wordsOfCell.get(cell) || [];
            if (!list.includes(index))
                list.push(index);
            wordsOfCell.set(cell, list);
        }
    });

    // Where an arrow leads among scattered cells: the nearest cell beyond
    // this one on the same row (Left, Right) or column (Up, Down); with none
    // there, the nearest by straight-line distance, then the one closer to
    // the line, then the upper (Left, Right) or left (Up, Down) one.
    const place = (cell) => ({ x: Math.floor(cell / data.rows), y: cell % data.rows });
    function cellInDirection(from, key) {
        const origin = place(from);
        let best = -1;
        let bestRank = null;
        for (const cell of cellOrder) {
            if (cell === from)
                continue;
            const p = place(cell);
            const dx = p.x - origin.x;
            const dy = p.y - origin.y;
            let along;
            let across;
            switch (key) {
            case 'ArrowRight': along = dx; across = dy; break;
            case 'ArrowLeft': along = -dx; across = dy; break;
            case 'ArrowDown': along = dy; across = dx; break;
            default: along = -dy; across = dx; break;
            }
            if (along <= 0)
                continue;
            const offLine = across !== 0;
            const rank = [offLine ? 1 : 0, offLine ? along * along + across * across : along, Math.abs(across), across];
            if (best < 0 || lexicallyLess(rank, bestRank)) {
                best = cell;
                bestRank = rank;
            }
        }
        return best;
    }
    function lexicallyLess(a, b) {
        for (let i = 0; i < a.length; ++i) {
            if (a[i] !== b[i])
                return a[i] < b[i];
        }
        return false;
    }

    // The word being filled: typing moves on along it.
    let currentWord = -1;
    let currentIndex = -1;
    let lastCell = -1;
    let movingTo = null; // set while the page itself moves the focus
    // Where the focus was last in the grid: a hint button takes the focus,
    // and still opens the letter the solver was at.
    let hintAt = null;
    function remember(cell) {
        hintAt = currentWord >= 0 ? { cell, word: currentWord, index: currentIndex } : null;
    }

    function adjacentInWord(word, a, b) {
        const cells = words[word].cells;
        for (let i = 0; i + 1 < cells.length; ++i) {
            if ((cells[i] === a && cells[i + 1] === b) || (cells[i] === b && cells[i + 1] === a))
                return true;
        }
        return false;
    }

    function chooseWord(cell, from) {
        const candidates = wordsOfCell.get(cell) || [];
        if (candidates.length === 0)
            return -1;
        // A move from the cell before or after this one along a word is a
        // move along that word.
        if (from >= 0) {
            if (candidates.includes(currentWord) && adjacentInWord(currentWord, from, cell))
                return currentWord;
            const along = candidates.find((w) => adjacentInWord(w, from, cell));
            if (along !== undefined)
                return along;
        }
        if (candidates.includes(currentWord))
            return currentWord;
        const starting = candidates.find((w) => words[w].cells[0] === cell);
        return starting !== undefined ? starting : candidates[0];
    }

    function markWord() {
        for (const input of document.querySelectorAll('.grid input.in-word'))
            input.classList.remove('in-word');
        if (currentWord < 0)
            return;
        for (const cell of words[currentWord].cells)
            inputs.get(cell).classList.add('in-word');
    }

    function focusCell(cell, word, index) {
        const input = inputs.get(cell);
        if (document.activeElement === input) { // a word that lists a cell twice
            if (word >= 0) {
                currentWord = word;
                currentIndex = index;
            }
            remember(cell);
            input.select();
            return;
        }
        movingTo = { cell, word, index };
        input.focus();
        movingTo = null;
    }

    const grid = document.querySelector('.grid');
    grid.addEventListener('focusin', (event) => {
        const cell = Number(event.target.dataset.cell);
        if (movingTo && movingTo.cell === cell && movingTo.word >= 0) {
            currentWord = movingTo.word;
            currentIndex = movingTo.index;
        } else {
            currentWord = chooseWord(cell, lastCell);
            currentIndex = currentWord >= 0 ? words[currentWord].cells.indexOf(cell) : -1;
        }
        lastCell = cell;
        remember(cell);
        markWord();
        event.target.select();
    });

    // The word's shading is for the grid's focus only.
    grid.addEventListener('focusout', (event) => {
        if (!grid.contains(event.relatedTarget)) {
            currentWord = -1;
            markWord();
        }
    });

    // A letter in the case every answer is written in; one whose other case
    // is not one letter (ß and SS) stays as typed.
    function inCase(letter) {
        let changed = letter;
        if (data.letterCase === 'upper')
            changed = letter.toUpperCase();
        else if (data.letterCase === 'lower')
            changed = letter.toLowerCase();
        return Array.from(changed).length === Array.from(letter).length ? changed : letter;
    }

    function moveOn(cell) {
        if (currentWord < 0)
            return;
        const cells = words[currentWord].cells;
        let index = currentIndex;
        if (cells[index] !== cell)
            index = cells.indexOf(cell);
        if (index >= 0 && index + 1 < cells.length)
            focusCell(cells[index + 1], currentWord, index + 1);
        else
            inputs.get(cell).select();
    }

    grid.addEventListener('keydown', (event) => {
        const input = event.target;
        if (!(input instanceof HTMLInputElement) || event.isComposing || event.keyCode === 229)
            return;
        if (event.ctrlKey || event.metaKey || event.altKey)
            return;
        const cell = Number(input.dataset.cell);
        const key = event.key;
        if (key === 'ArrowLeft' || key === 'ArrowRight' || key === 'ArrowUp' || key === 'ArrowDown') {
            event.preventDefault();
            if (event.shiftKey)
                return;
            const target = cellInDirection(cell, key);
            if (target >= 0)
                focusCell(target, -1, -1);
        } else if (key === 'Backspace' || key === 'Delete') {
            event.preventDefault();
            input.value = '';
            input.classList.remove('revealed');
        } else if (Array.from(key).length === 1) {
            // One character: it replaces the cell's letter, wherever the caret.
            event.preventDefault();
            input.value = inCase(key);
            input.classList.remove('revealed'); // the solver's own letter again
            moveOn(cell);
        }
    });

    // Phones and input methods send no usable key: the letter arrives here.
    grid.addEventListener('input', (event) => {
        const input = event.target;
        const chars = Array.from(input.value);
        if (chars.length > 1) {
            const typed = event.data ? Array.from(event.data) : chars;
            input.value = typed[typed.length - 1];
        }
        if (input.value)
            input.value = inCase(input.value);
        input.classList.remove('revealed');
        if (input.value && event.inputType && event.inputType.startsWith('insert'))
            moveOn(Number(input.dataset.cell));
    });

    // Russian counts: 1, 21 слово; 2–4, 22–24 слова; 0, 5–20, 25 слов.
    function summary(right, total) {
        const lastTwo = right % 100;
        const last = right % 10;
        let noun = 'слов';
        if (last === 1 && lastTwo !== 11)
            noun = 'слово';
        else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
            noun = 'слова';
        return 'Верно ' + right + ' ' + noun + ' из ' + total;
    }

    function announce(text) {
        // Emptied first, so that the same words said twice are said again.
        status.textContent = '';
        if (text)
            window.setTimeout(() => { status.textContent = text; }, 100);
    }

    const encoder = new TextEncoder();
    function hex(bytes) {
        return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
    }
    // Only secure contexts have crypto.subtle (a file is one; a page served
    // over plain HTTP is not): there the digest is computed here.
    async function digestBytes(text) {
        const bytes = encoder.encode(text);
        if (window.crypto && window.crypto.subtle)
            return window.crypto.subtle.digest('SHA-256', bytes);
        return sha256(bytes);
    }
    async function digest(text) {
        return hex(await digestBytes(text));
    }

    function setColour(input, verdict) {
        input.classList.toggle('right', verdict === true);
        input.classList.toggle('wrong', verdict === false);
        if (verdict === false)
            input.setAttribute('aria-invalid', 'true');
        else
            input.removeAttribute('aria-invalid');
    }

    let checks = 0;
    async function check() {
        const run = ++checks;
        // The letters as they stand at the press.
        const typed = words.map((word) => word.cells.map((cell) => (inputs.has(cell) ? inputs.get(cell).value : '')).join(''));
        const digests = await Promise.all(typed.map((text, i) => digest(data.salt + ':' + (i + 1) + ':' + text)));
        if (run !== checks)
            return;
        const verdicts = new Map();
        let right = 0;
        words.forEach((word, i) => {
            const ok = digests[i] === word.digest;
            if (ok)
                ++right;
            for (const cell of word.cells)
                verdicts.set(cell, ok); // a later word overrides an earlier one
        });
        for (const [cell, ok] of verdicts) {
            if (inputs.has(cell)) {
                inputs.get(cell).classList.remove('revealed'); // a shown letter takes the verdict's colour too
                setColour(inputs.get(cell), ok);
            }
        }
        announce(summary(right, words.length));
    }

    function uncolour() {
        ++checks;
        for (const input of inputs.values()) {
            setColour(input, null);
            input.classList.remove('revealed');
        }
        announce('');
    }

    // The letters of word `index`, unmasked (WebPage::hintMask).
    async function lettersOf(index) {
        const key = new Uint8Array(await digestBytes(data.salt + ':' + (index + 1) + ':hint'));
        return (words[index].hint || []).map((masked, k) =>
            String.fromCharCode(masked ^ ((key[(2 * k) % key.length] << 8) | key[(2 * k + 1) % key.length])));
    }

    // A shown letter is grey until the solver types over it or checks.
    function show(cell, letter) {
        const input = inputs.get(cell);
        if (!input || !letter)
            return;
        input.value = letter;
        setColour(input, null);
        input.classList.add('revealed');
    }

    async function reveal(wholeWord) {
        if (!hintAt) {
            announce('Сначала выберите клетку слова');
            return;
        }
        const { cell, word, index } = hintAt;
        const letters = await lettersOf(word);
        const cells = words[word].cells;
        if (wholeWord) {
            cells.forEach((wordCell, k) => show(wordCell, letters[k]));
            focusCell(cell, word, index);
        } else {
            show(cell, letters[index]);
            // As a typed letter leads on.
            if (index + 1 < cells.length)
                focusCell(cells[index + 1], word, index + 1);
            else
                focusCell(cell, word, index);
        }
    }

    document.getElementById('check').addEventListener('click', () => { check(); });
    document.getElementById('clear').addEventListener('click', () => {
        uncolour();
        for (const input of inputs.values())
            input.value = '';
    });
    document.getElementById('uncolour').addEventListener('click', uncolour);
    document.getElementById('reveal-letter').addEventListener('click', () => { reveal(false); });
    document.getElementById('reveal-word').addEventListener('click', () => { reveal(true); });

    // SHA-256 (FIPS 180-4) for pages opened where crypto.subtle is missing.
    function sha256(message) {
        const k = new Uint32Array([
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2]);
        const h = new Uint32Array([
            0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);
        const length = message.length;
        const padded = new Uint8Array(((length + 9 + 63) >> 6) << 6);
        padded.set(message);
        padded[length] = 0x80;
        const view = new DataView(padded.buffer);
        view.setUint32(padded.length - 8, Math.floor(length / 0x20000000));
        view.setUint32(padded.length - 4, (length << 3) >>> 0);
        const w = new Uint32Array(64);
        const rotr = (x, n) => (x >>> n) | (x << (32 - n));
        for (let offset = 0; offset < padded.length; offset += 64) {
            for (let i = 0; i < 16; ++i)
                w[i] = view.getUint32(offset + i * 4);
            for (let i = 16; i < 64; ++i) {
                const s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >>> 3);
                const s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >>> 10);
                w[i] = w[i - 16] + s0 + w[i - 7] + s1;
            }
            let [a, b, c, d, e, f, g, hh] = h;
            for (let i = 0; i < 64; ++i) {
                const t1 = (hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i]) >>> 0;
                const t2 = ((rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c))) >>> 0;
                hh = g;
                g = f;
                f = e;
                e = (d + t1) >>> 0;
                d = c;
                c = b;
                b = a;
                a = (t1 + t2) >>> 0;
            }
            h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
        }
        const out = new DataView(new ArrayBuffer(32));
        h.forEach((value, i) => out.setUint32(i * 4, value));
        return out.buffer;
    }
})();
