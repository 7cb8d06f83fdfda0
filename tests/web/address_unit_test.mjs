// The page's address as text and back (src/web/page/address.js), with no
// browser: a table of addresses the page takes, with the state each gives,
// and a table of damaged and hostile ones it refuses whole.
import { test } from 'node:test';
import assert from 'node:assert/strict';
// The page's modules are .js files, which every web server serves as
// JavaScript (a stock nginx serves .mjs as application/octet-stream);
// src/web/package.json makes Node read them as modules too.
import { formatAddress, parseAddress, floatText, addressLanguage } from '../../src/web/page/address.js';

const viewer = { joints: 8, step: 5, maxAngle: 355 };  // the viewer's, as the bridge gives them to the page
const good = 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.500001,50,30';

test('the addresses the page takes, and the state each gives', () => {
    const cases = [
        ['no fragment', '', null],
        ['a bare #', '#', null],
        ['with its #', '#' + good, { angles: [5, 0, 10, 0, 5, 5, -5, -5], camera: [Math.fround(6.500001), 50, 30] }],
        ['without it', good, { angles: [5, 0, 10, 0, 5, 5, -5, -5], camera: [Math.fround(6.500001), 50, 30] }],
        ['the widest angles', 'v=1&pose=355,-355,0,0,0,0,0,0&camera=7.5,0,0', { angles: [355, -355, 0, 0, 0, 0, 0, 0], camera: [7.5, 0, 0] }],
        ['an exponent', 'v=1&pose=0,0,0,0,0,0,0,0&camera=1e-7,-100000,2.5e3', { angles: [0, 0, 0, 0, 0, 0, 0, 0], camera: [Math.fround(1e-7), -100000, 2500] }],
        ['a twist of 0 given', 'v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,10,20,0', { angles: [0, 0, 0, 0, 0, 0, 0, 0], camera: [7.5, 10, 20] }],
        ['a twist of -0 given', 'v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,10,20,-0', { angles: [0, 0, 0, 0, 0, 0, 0, 0], camera: [7.5, 10, 20] }],
        ['a language alone', '#lang=fr', null],
        ['a language chosen', '#' + good + '&lang=de', { angles: [5, 0, 10, 0, 5, 5, -5, -5], camera: [Math.fround(6.500001), 50, 30] }],
        ['a language the page does not have (the page\'s to refuse)', good + '&lang=xx', { angles: [5, 0, 10, 0, 5, 5, -5, -5], camera: [Math.fround(6.500001), 50, 30] }],
    ];
    for (const [what, address, expected] of cases) assert.deepEqual(parseAddress(address, viewer), expected, what);
});

test('the language an address names: two or three small letters at its end, or none', () => {
    const cases = [
        ['#' + good + '&lang=de', 'de'], [good + '&lang=fr', 'fr'], ['#' + good, null], ['', null], ['#lang=es', 'es'],
        [good + '&lang=DE', null], [good + '&lang=de-AT', null], [good + '&lang=<b>', null], [good + '&lang=', null],
        [good + '&lang=de&x=1', null], [good + '&xlang=de', null], [good + '&lang=german', null],
    ];
    for (const [address, lang] of cases) assert.equal(addressLanguage(address), lang, address);
    assert.equal(formatAddress({ angles: [0, 0], camera: [7.5, 0, 0, 0] }, 'es'), 'v=1&pose=0,0&camera=7.5,0,0&lang=es');
    assert.equal(formatAddress({ angles: [0, 0], camera: [7.5, 0, 0, 0] }, null), 'v=1&pose=0,0&camera=7.5,0,0');
});

test('a damaged or hostile address is refused whole', () => {
    const bad = [
        ['a language written as no code is', good + '&lang=<b>'],
        ['a language before the pose', 'lang=de&' + good],
        ['letters for digits', 'v=1&pose=5,0,1O,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['a huge camera value', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=1e300,50,30'],
        ['beyond 100,000', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=7.5,100001,0'],
        ['not finite', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=Infinity,0,0'],
        ['not a number', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=NaN,0,0'],
        ['an angle off the steps of 5', 'v=1&pose=5,0,12,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['an angle of 360', 'v=1&pose=360,0,10,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['an angle of -360', 'v=1&pose=-360,0,10,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['a leading zero', 'v=1&pose=05,0,10,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['minus zero for an angle', 'v=1&pose=-0,0,10,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['markup', 'v=1&pose=<b>5</b>,0,10,0,5,5,-5,-5&camera=6.500001,50,30'],
        ['script', 'v=1&pose=%3Cimg%20src=x%20onerror=window.__pwned=1%3E&camera=1,2,3'],
        ['cut in half', good.slice(0, 30)],
        ['a value cut short', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.,50,30'],
        ['seven angles', 'v=1&pose=5,0,10,0,5,5,-5&camera=6.500001,50,30'],
        ['nine angles', 'v=1&pose=5,0,10,0,5,5,-5,-5,0&camera=6.500001,50,30'],
        ['two camera values', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.5,50'],
        ['five camera values', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.5,50,30,0,0'],
        ['a twist other than 0', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.500001,50,30,15'],
        ['a tiny twist', 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.500001,50,30,1e-30'],
        ['an unknown version', good.replace('v=1', 'v=2')],
        ['an unknown name', good + '&zoom=2'],
        ['the fields out of order', 'v=1&camera=6.500001,50,30&pose=5,0,10,0,5,5,-5,-5'],
        ['no version', good.replace('v=1&', '')],
        ['not ours at all', 'top'],
    ];
    for (const [what, address] of bad) {
        assert.equal(parseAddress(address, viewer), undefined, what);
        assert.equal(parseAddress('#' + address, viewer), undefined, `${what}, with its #`);
    }
});

test('a state written as an address reads back as the very same floats, the twist given only where it is not 0', () => {
    const cases = [
        [{ angles: [5, 0, 10, 0, 5, 5, -5, -5], camera: [7.5, 0, 0, 0] }, 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=7.5,0,0'],
        [{ angles: [0, 0, 0, 0, 0, 0, 0, 0], camera: [Math.fround(6.4), Math.fround(-12.3), 361, 0] }, 'v=1&pose=0,0,0,0,0,0,0,0&camera=6.4,-12.3,361'],
        [{ angles: [0, 0, 0, 0, 0, 0, 0, 0], camera: [7.5, 0, 0, 12] }, 'v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,0,0,12'],
    ];
    for (const [state, address] of cases) {
        assert.equal(formatAddress(state), address);
        const back = parseAddress(address, viewer);
        if (state.camera[3] === 0) assert.deepEqual(back, { angles: state.angles, camera: state.camera.slice(0, 3) });
        else assert.equal(back, undefined, 'an address with a twist the page cannot set is one it refuses');
    }
    // The fewest digits that give back the same float, for floats of every size.
    for (const x of [0.1, 1 / 3, 6.500001, 123456.7, 1e-7, -2.5, 0].map(Math.fround)) {
        const text = floatText(x);
        assert.equal(Math.fround(Number(text)), x, text);
        assert.ok(text.replace(/^-|\.|e.*$/g, '').length <= 9, text);
    }
});
