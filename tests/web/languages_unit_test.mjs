// The page's words in every language (src/web/page/catalogue.js and lang/),
// with no browser: every catalogue holds every message and word English
// does, with the same placeholders; every message can be written with every
// word it may be given; and each language's table of cases (tests/web/lang/,
// written by hand in that language) is what the page says.
import { test } from 'node:test';
import { readFileSync } from 'node:fs';
import assert from 'node:assert/strict';
import { kCatalogues, setLanguage, message, word, placeholders, pseudoText, chooseLanguage, kPseudo } from '../../src/web/page/catalogue.js';
import { viewSentence, jointSentence, poseSentence, pictureSentence, setHomeDistance } from '../../src/web/page/words.js';

// The viewer's home distance, as its bridge gives the page it.
setHomeDistance(7.5);

const en = kCatalogues.en;
const languages = Object.keys(kCatalogues);
const kinds = ['joints', 'parts', 'tips', 'sides', 'frames', 'steps', 'keys'];

// A message's texts: itself, or each of its forms.
const texts = (m) => (typeof m === 'string' ? [m] : Object.entries(m).filter(([k]) => k !== 'by').map(([, v]) => v));
const namesOf = (m) => [...new Set(texts(m).flatMap(placeholders))].sort();

test('every language has every message and word English has, and no other, with the same placeholders in each form', () => {
    for (const code of languages) {
        const c = kCatalogues[code];
        assert.equal(c.code, code);
        assert.ok(c.name && c.locale, `${code}: its own name and its locale`);
        assert.deepEqual(Object.keys(c.messages).sort(), Object.keys(en.messages).sort(), `${code}: the messages`);
        for (const [id, m] of Object.entries(c.messages)) {
            const want = namesOf(en.messages[id]);
            for (const text of texts(m)) assert.deepEqual(placeholders(text), want, `${code}: "${id}" (${text}) has the placeholders {${want.join('}, {')}}`);
            if (typeof m !== 'string') {
                assert.ok(want.includes(m.by), `${code}: "${id}" is chosen by a placeholder it has, not "${m.by}"`);
                assert.equal(typeof m.other === 'string' || ['m', 'f', 'n'].some((g) => typeof m[g] === 'string'), true, `${code}: "${id}" has a form for every other case`);
            }
        }
        for (const kind of kinds) {
            assert.deepEqual(Object.keys(c[kind]).sort(), Object.keys(en[kind]).sort(), `${code}: the ${kind}`);
            for (const [id, w] of Object.entries(c[kind])) {
                if (kind === 'keys') assert.equal(typeof w, 'string', `${code}: key ${id}`);
                else if (kind === 'steps') assert.ok(w.shown && w.does, `${code}: step ${id}`);
                else assert.equal(typeof w.name, 'string', `${code}: ${kind} ${id} has a name`);
            }
        }
    }
});

// The values a message's placeholder may be given: every word of its kind
// (alone, and in lists of one, two and three), else a number or a text.
const kWordPlaceholders = { joint: 'joints', frame: 'frames', leaned: 'sides' };
const kListPlaceholders = { parts: ['parts', 'tips'], sides: ['sides'] };
function valuesFor(name) {
    const wordKind = kWordPlaceholders[name];
    if (wordKind) return Object.keys(en[wordKind]).map((id) => word(wordKind, id));
    if (kListPlaceholders[name]) {
        const all = kListPlaceholders[name].flatMap((kind) => Object.keys(en[kind]).map((id) => word(kind, id)));
        const at = (i) => all[i % all.length];
        // Each word alone, with the next, and with two more.
        return [...all.map((w) => [w]), ...all.map((w, i) => [w, at(i + 1)]),
            ...all.map((w, i) => [w, at(i + 2), at(i + 5)])];
    }
    if (['n', 'status', 'home', 'size', 'radius', 'slices', 'stacks'].includes(name)) return [0, 1, 2, 7.5, -5];
    if (['joints', 'clauses'].includes(name)) return [['x'], ['x', 'y'], ['x', 'y', 'z']];
    return ['x'];
}

test('every message can be written in every language with every word it may be given', () => {
    for (const code of languages) {
        setLanguage(code);
        for (const [id, m] of Object.entries(en.messages)) {
            const names = namesOf(m);
            // Each placeholder through all its values, the others at their first.
            const first = Object.fromEntries(names.map((n) => [n, valuesFor(n)[0]]));
            for (const name of names) {
                for (const value of valuesFor(name)) {
                    const text = message(id, { ...first, [name]: value });
                    assert.ok(text.length && !/[{}]/.test(text.replace(/^\{|\}$/g, '')), `${code}: "${id}" written whole: ${text}`);
                }
            }
        }
    }
    setLanguage('en');
});

const kJointIds = ['thumbBase', 'thumbTip', 'finger1Base', 'finger1Tip', 'finger2Base', 'finger2Tip', 'finger3Base', 'finger3Tip'];

for (const code of languages) {
    test(`what the page says in ${kCatalogues[code].name}, as written by hand`, async () => {
        const cases = (await import(`./lang/${code}.mjs`)).default;
        const english = (await import('./lang/en.mjs')).default;
        setLanguage(code);
        for (const part of ['views', 'pictures', 'joints', 'poses', 'controls']) assert.equal(cases[part].length, english[part].length, `${code}: every case of ${part}`);
        cases.views.forEach(([camera, said]) => { assert.equal(viewSentence(camera), said, `${code}: the camera ${camera}`); });
        cases.pictures.forEach(([solids, said], i) => { assert.equal(pictureSentence(solids), said, `${code}: picture ${i + 1}`); });
        cases.joints.forEach(([id, angle, said]) => { assert.equal(jointSentence(id, angle), said, `${code}: ${id} at ${angle}`); });
        cases.poses.forEach(([angles, said]) => { assert.equal(poseSentence(angles, kJointIds), said, `${code}: the pose ${angles}`); });
        cases.controls.forEach(([id, values, said]) => {
            const params = Object.fromEntries(Object.entries(values).map(([k, [kind, w]]) => [k, word(kind, w)]));
            assert.equal(message(id, params), said, `${code}: ${id}`);
        });
        setLanguage('en');
    });
}

test('the language: the one chosen, else the first of the reader\'s the page has, else English', () => {
    const cases = [
        [['de-DE', 'en'], null, 'de'], [['fr-CA'], null, 'fr'], [['es-419', 'de'], null, 'es'], [['it', 'pt-BR'], null, 'en'],
        [['it', 'fr'], null, 'fr'], [[], null, 'en'], [undefined, null, 'en'], [['de'], 'es', 'es'], [['de'], 'xx', 'de'],
        [['en-US'], 'FR', 'fr'], [['de'], kPseudo, kPseudo], [[kPseudo, 'de'], null, 'de'],
    ];
    for (const [readers, chosen, lang] of cases) assert.equal(chooseLanguage(readers, chosen), lang, `${readers} / ${chosen}`);
});

test('the pseudo-language marks every message and makes it a third longer, its placeholders kept', () => {
    for (const [id, m] of Object.entries(en.messages)) {
        for (const text of texts(m)) {
            const p = pseudoText(text);
            assert.match(p, /^\u27E6[^]*\u27E7$/, id);
            assert.deepEqual(placeholders(p), placeholders(text), id);
            const letters = text.replace(/\{[^}]*\}/g, '').length;
            assert.ok(p.replace(/\{[^}]*\}/g, '').length - 2 >= letters * 4 / 3, id);
        }
    }
    setLanguage(kPseudo);
    assert.match(jointSentence('thumbBase', 5), /^\u27E6\u27E6ţĥé ţĥûɱƀ'š ƀåšé ĵöîñţ·+\u27E7: /);
    setLanguage('en');
});

// index.html holds English's words, for a screen reader that reads the page
// as it loads, and for a page without scripts: each text and name the same
// as English's message of it (data-words, data-words-label), so that the two never drift.
test('the page\'s own text is English\'s messages, word for word', () => {
    const html = readFileSync(new URL('../../src/web/page/index.html', import.meta.url), 'utf8');
    const unescape = (t) => t.replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
    const faults = [];
    let checked = 0;
    for (const [, tag, attrs, inner] of html.matchAll(/<(\w+)([^>]*\bdata-words="[^"]+"[^>]*)>(?:([^]*?)<\/\1>)?/g)) {
        const id = /data-words="([^"]+)"/.exec(attrs)[1];
        const code = /data-code="([^"=]+)=([^"]+)"/.exec(attrs);
        const want = message(id, code ? { [code[1]]: code[2] } : {});
        const text = tag === 'meta' ? unescape(/content="([^"]*)"/.exec(attrs)[1]) : unescape(inner.replace(/<[^>]+>/g, ''));
        if (text !== want) faults.push(`${id}: "${text}" is not "${want}"`);
        checked++;
    }
    for (const [, attrs] of html.matchAll(/<\w+([^>]*\bdata-words-label="[^"]+"[^>]*)>/g)) {
        const id = /data-words-label="([^"]+)"/.exec(attrs)[1];
        const label = unescape(/aria-label="([^"]*)"/.exec(attrs)?.[1] ?? '');
        if (label !== message(id)) faults.push(`${id}: the name "${label}" is not "${message(id)}"`);
        checked++;
    }
    assert.deepEqual(faults, []);
    assert.equal(checked, html.match(/\bdata-words(-label)?="/g).length, 'a text marked in index.html that the test did not read');
});
