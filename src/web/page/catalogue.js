// The page's words in the reader's language: a pure module (no page, no
// viewer), which Node's own test runner checks with the catalogues.
//
// Each language is one catalogue (lang/en.js, lang/de.js, ...): whole
// messages with named placeholders, never fragments joined here, and the
// words for what the viewer names by id (its joints, the parts of the hand,
// the frames it pushes, its camera's steps, the keys). A message is a
// string, or forms chosen by one of its placeholders (`by`): by a number's
// plural category (Intl.PluralRules), by a list's (its length, a word that
// is plural by itself counting as many), or by a word's grammatical gender.
// A placeholder is {name}, or {name.form} for a word (or each word of a
// list) in one of its forms: a catalogue's words carry the forms its own
// messages ask for (cases, the article fused with a preposition), the first
// of them, `name`, being the one said alone. A list is joined by
// Intl.ListFormat, a number written by Intl.NumberFormat, for the language.
import en from './lang/en.js';
import de from './lang/de.js';
import fr from './lang/fr.js';
import es from './lang/es.js';

// The page's languages, in the order its choice offers them.
export const kCatalogues = { en, de, fr, es };
const kFallback = 'en';

// A pseudo-language for the tests, made from English: every message marked
// and lengthened by a third, its placeholders kept, so that a page in it
// shows at once a word that escaped the catalogue, and a control a longer
// translation would cut. Never offered; the address alone asks for it.
export const kPseudo = 'qps';

// The language shown: its code, catalogue, locale and the Intl formats for it (setLanguage makes them).
const current = {};

// The language of a code such as "de-AT" or "fr", or null.
function languageOf(code) {
    if (typeof code !== 'string') return null;
    const base = code.toLowerCase().split('-')[0];
    if (base === kPseudo) return kPseudo;
    return Object.prototype.hasOwnProperty.call(kCatalogues, base) ? base : null;
}

// The language to show: the one chosen (an address's), else the first of
// the reader's (navigator.languages, in their order) the page has, else English.
export function chooseLanguage(readers, chosen) {
    const asked = languageOf(chosen);
    if (asked) return asked;
    for (const code of readers || []) {
        const found = languageOf(code);
        if (found && found !== kPseudo) return found;
    }
    return kFallback;
}

export function setLanguage(code) {
    const lang = languageOf(code) || kFallback;
    current.code = lang;
    current.catalogue = lang === kPseudo ? pseudoCatalogue() : kCatalogues[lang];
    const locale = kCatalogues[lang === kPseudo ? kFallback : lang].locale;
    current.plural = new Intl.PluralRules(locale);
    current.list = new Intl.ListFormat(locale, { type: 'conjunction' });
    current.numbers = new Map();
    current.locale = locale;
    return lang;
}
setLanguage(kFallback);

// The language shown, and the code the document's lang gives it.
export function language() {
    return current.code;
}

export function documentLanguage() {
    return current.code === kPseudo ? 'en-XA' : current.code;
}

// A number as the language writes it, to `digits` decimals at most.
export function number(value, digits = 2) {
    if (!current.numbers.has(digits)) {
        const options = { maximumFractionDigits: digits, useGrouping: false };
        current.numbers.set(digits, new Intl.NumberFormat(current.locale, options));
    }
    return current.numbers.get(digits).format(Object.is(value, -0) ? 0 : value);
}

// A word of the catalogue: `kind` joints, parts, tips, frames, steps, keys or
// sides, and its id. A missing one is a fault of the catalogue: it throws.
export function word(kind, id) {
    const words = current.catalogue[kind];
    const found = words && words[id];
    if (found === undefined) throw new Error(`${current.code}: no ${kind} word "${id}"`);
    return found;
}

// A message of the catalogue, its placeholders filled from `params`.
export function message(id, params = {}) {
    const found = current.catalogue.messages[id];
    if (found === undefined) throw new Error(`${current.code}: no message "${id}"`);
    return fill(id, choose(id, found, params), params);
}

// The same, its first letter made a capital: a sentence that begins with a placeholder.
export function sentence(id, params) {
    const text = message(id, params);
    return text.charAt(0).toLocaleUpperCase(current.locale) + text.slice(1);
}

function choose(id, found, params) {
    if (typeof found === 'string') return found;
    const value = params[found.by];
    let key;
    if (Array.isArray(value)) {
        key = current.plural.select(value.length === 1 && value[0].plural ? 2 : value.length);
    } else if (typeof value === 'number') {
        key = current.plural.select(value);
    } else if (value && typeof value === 'object') {
        key = value.plural ? current.plural.select(2) : value.gender;
    }
    // A form for every other case, or (a word with no gender of its own) the first form.
    const text = found[key] ?? found.other ?? Object.entries(found).find(([k, v]) => k !== 'by' && typeof v === 'string')?.[1];
    if (typeof text !== 'string') throw new Error(`${current.code}: message "${id}" has no form "${key}"`);
    return text;
}

function formOf(id, value, form) {
    if (typeof value === 'string') {
        if (form) throw new Error(`${current.code}: message "${id}" asks a text for its form "${form}"`);
        return value;
    }
    if (typeof value === 'number') return number(value);
    // A word made of a message (`alone`: a frame with no id) is the same in every form.
    const text = value.alone ? value.name : value[form || 'name'];
    if (typeof text !== 'string') throw new Error(`${current.code}: message "${id}": a word has no form "${form || 'name'}"`);
    return text;
}

function fill(id, text, params) {
    return text.replace(/\{([A-Za-z]+)(?:\.([A-Za-z]+))?\}/g, (_, name, form) => {
        const value = params[name];
        if (value === undefined || value === null) throw new Error(`${current.code}: message "${id}" has no value for {${name}}`);
        if (Array.isArray(value)) return current.list.format(value.map((v) => formOf(id, v, form)));
        return formOf(id, value, form);
    });
}

// The placeholders of a text (forms left out), sorted: the test holds every
// language's to English's.
export function placeholders(text) {
    return [...new Set([...text.matchAll(/\{([A-Za-z]+)(?:\.[A-Za-z]+)?\}/g)].map((m) => m[1]))].sort();
}

// The pseudo-language's text: each letter given an accent, marks around it,
// and a third more length; placeholders and the forms' names kept.
const kAccented = { a: 'å', b: 'ƀ', c: 'ç', d: 'ð', e: 'é', f: 'ƒ', g: 'ĝ', h: 'ĥ', i: 'î', j: 'ĵ', k: 'ķ', l: 'ŀ', m: 'ɱ',
    n: 'ñ', o: 'ö', p: 'þ', r: 'ŕ', s: 'š', t: 'ţ', u: 'û', w: 'ŵ', y: 'ý', z: 'ž' };
export function pseudoText(text) {
    const parts = text.split(/(\{[^}]*\})/);
    const accented = parts.map((p) => (p.startsWith('{') ? p : [...p].map((ch) => {
        const lower = ch.toLowerCase(), to = kAccented[lower];
        if (!to) return ch;
        return ch === lower ? to : to.toUpperCase();
    }).join(''))).join('');
    const letters = parts.filter((p) => !p.startsWith('{')).join('').length;
    return '\u27E6' + accented + '\u00B7'.repeat(Math.ceil(letters / 3)) + '\u27E7';
}

function pseudoValue(value) {
    if (typeof value === 'string') return pseudoText(value);
    if (value && typeof value === 'object') {
        return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, k === 'by' || k === 'gender' || k === 'plural' ? v : pseudoValue(v)]));
    }
    return value;
}

let pseudo = null;
function pseudoCatalogue() {
    if (!pseudo) {
        pseudo = Object.fromEntries(Object.entries(en).map(([kind, entries]) =>
            [kind, kind === 'code' ? kPseudo : pseudoValue(entries)]));
    }
    return pseudo;
}
