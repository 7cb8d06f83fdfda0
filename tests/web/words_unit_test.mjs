// What the page says of the picture (src/web/page/words.js), with no
// browser: a table of cameras and the sentence each gets, and every camera
// on a grid of azimuths and tilts (past a whole turn and past straight up
// and down among them) held to what the view transform itself gives: the
// eye's place and the model's up worked out from the viewer's own matrices
// (translate, rotate about z, x, z as it applies them), not from the module's
// trigonometry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const source = readFileSync(new URL('../../src/web/page/words.js', import.meta.url), 'utf8');
const words = await import('data:text/javascript,' + encodeURIComponent(source));
const { viewSentence, jointSentence, changeSentences, poseSentence } = words;

test('the sentence for a camera, in the model\'s own terms', () => {
    const cases = [
        ['the start', [7.5, 0, 0], 'The hand seen from the front, upright, at the distance it starts at.'],
        ['20 px of left drag right, 36 up', [7.5, 20, 36], 'The hand seen from the front and below, a little from the outer finger\'s side, upright, leaning to the right, at the distance it starts at.'],
        ['one turn step', [7.5, 15, 0], 'The hand seen from the front, upright, leaning to the right, at the distance it starts at.'],
        ['one tip step toward the eye', [7.5, 0, -15], 'The hand seen from the front, a little from above, upright, at the distance it starts at.'],
        ['turned and tipped toward a corner', [7.5, 45, 60], 'The hand seen from below, the outer finger\'s side and the front, on its side, the fingers to the right, at the distance it starts at.'],
        ['a quarter turn of azimuth', [7.5, 90, 0], 'The hand seen from the front, on its side, the fingers to the right, at the distance it starts at.'],
        ['a quarter turn the other way', [7.5, -90, 0], 'The hand seen from the front, on its side, the fingers to the left, at the distance it starts at.'],
        ['half a turn', [7.5, 180, 0], 'The hand seen from the front, upside down, at the distance it starts at.'],
        ['tipped toward the eye by a quarter', [7.5, 0, -90], 'The hand seen from above, the fingers pointing toward you, at the distance it starts at.'],
        ['tipped away by a quarter', [7.5, 0, 90], 'The hand seen from below, the fingers pointing away from you, at the distance it starts at.'],
        ['tipped over the top', [7.5, 0, -180], 'The hand seen from the back, upside down, at the distance it starts at.'],
        ['tipped past straight down', [7.5, 0, 135], 'The hand seen from below and the back, upside down, at the distance it starts at.'],
        ['tipped, then turned', [7.5, 90, -90], 'The hand seen from the thumb\'s side, on its side, the fingers to the right, at the distance it starts at.'],
        ['tipped, then turned the other way', [7.5, -90, -90], 'The hand seen from the outer finger\'s side, on its side, the fingers to the left, at the distance it starts at.'],
        ['past a whole turn', [7.5, 450, 0], 'The hand seen from the front, on its side, the fingers to the right, at the distance it starts at.'],
        ['past a whole turn backwards', [7.5, -370, 0], 'The hand seen from the front, upright, at the distance it starts at.'],
        ['two turns of tilt', [7.5, 0, 720], 'The hand seen from the front, upright, at the distance it starts at.'],
        ['nearer', [5.5, 0, 0], 'The hand seen from the front, upright, nearer than at the start.'],
        ['farther', [9, 0, 0], 'The hand seen from the front, upright, farther than at the start.'],
        ['inside the near clip', [2, 0, 0], 'The hand seen from the front, upright, so near that the picture cuts through the hand.'],
        ['past the far clip', [13, 0, 0], 'The hand seen from the front, upright, so far that the picture cuts off the hand\'s back.'],
        ['beyond all of it', [20, 0, 0], 'The hand is so far that none of it is in the picture.'],
        ['at the centre', [0, 0, 0], 'The eye is at or past the hand\'s centre, looking away from it: at most its far end is in the picture.'],
        ['past it', [-5, 30, 0], 'The eye has passed the hand: none of it is in the picture.'],
    ];
    for (const [what, camera, sentence] of cases) assert.equal(viewSentence(camera), sentence, what);
});

// The view transform as GL builds it: M = T(0, 0, -d) Rz(-twist) Rx(-tilt) Rz(-azimuth), twist 0.
function rotation(axis, degrees) {
    const r = (degrees * Math.PI) / 180, c = Math.cos(r), s = Math.sin(r);
    if (axis === 'x') return [[1, 0, 0], [0, c, -s], [0, s, c]];
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]];
}
const times = (a, b) => a.map((row) => b[0].map((_, j) => row.reduce((sum, v, k) => sum + v * b[k][j], 0)));
const apply = (m, v) => m.map((row) => row.reduce((sum, x, k) => sum + x * v[k], 0));
const transpose = (m) => m[0].map((_, j) => m.map((row) => row[j]));

test('every camera on a grid of turns and tips gets a true sentence', () => {
    const sideNames = [['the outer finger\'s side', 'the thumb\'s side'], ['above', 'below'], ['the front', 'the back']];
    let checked = 0;
    for (let azimuth = -720; azimuth <= 720; azimuth += 15) {
        for (let tilt = -405; tilt <= 405; tilt += 15) {
            const turn = times(rotation('x', -tilt), rotation('z', -azimuth));
            // The eye sits at the eye-space origin; the model's origin at (0, 0, -d). In model space the eye is d along Rᵀ (0, 0, 1).
            const eye = apply(transpose(turn), [0, 0, 1]);
            const up = apply(turn, [0, 1, 0]);
            const sentence = viewSentence([7.5, azimuth, tilt]);
            const what = `azimuth ${azimuth}, tilt ${tilt}: ${sentence}`;
            const [, seen, leaned] = sentence.match(/^The hand seen from (.*?)(?:, a little from (.*?))?, (upright|upside down|on its side|the fingers pointing)/);
            // Every side named is one the eye is on, and more than 22.5 degrees off its plane; each side it sees squarely is named;
            // a side it leans to is one it is 10 to 22.5 degrees off.
            for (let i = 0; i < 3; i++) {
                const name = sideNames[i][eye[i] > 0 ? 0 : 1], other = sideNames[i][eye[i] > 0 ? 1 : 0];
                assert.ok(!seen.includes(other) && leaned !== other, `${what} (the eye is not on ${other})`);
                if (Math.abs(eye[i]) > 0.4) assert.ok(seen.includes(name), `${what} (the eye is on ${name})`);
                if (Math.abs(eye[i]) < 0.38) assert.ok(!seen.includes(name), `${what} (${name} is seen edge on)`);
                if (leaned === name) assert.ok(Math.abs(eye[i]) > 0.17 && Math.abs(eye[i]) < 0.39, `${what} (leaned to ${name})`);
            }
            // The fingers point where the model's up shows on the screen.
            const onScreen = Math.hypot(up[0], up[1]);
            if (Math.abs(up[2]) > 0.93) assert.match(sentence, up[2] > 0 ? /pointing toward you/ : /pointing away from you/, what);
            else if (up[1] > 0.75 * onScreen) assert.match(sentence, /, upright[,.]/, what);
            else if (up[1] < -0.75 * onScreen) assert.match(sentence, /, upside down,/, what);
            else if (up[0] > 0.75 * onScreen) assert.match(sentence, /the fingers to the right/, what);
            else if (up[0] < -0.75 * onScreen) assert.match(sentence, /the fingers to the left/, what);
            // Leaning the way the model's up leans from the screen's up or down.
            if (/leaning to the right/.test(sentence)) assert.ok(up[0] * Math.sign(up[1]) > 0.17 * onScreen, what);
            if (/leaning to the left/.test(sentence)) assert.ok(up[0] * Math.sign(up[1]) < -0.17 * onScreen, what);
            checked++;
        }
    }
    assert.equal(checked, 97 * 55);
});

test('a joint\'s sentence names it; a change says each joint that moved, then the view', () => {
    const names = ['the thumb\'s base joint', 'the thumb\'s middle joint'];
    assert.equal(jointSentence(names[0], 15), 'The thumb\'s base joint: 15°.');
    assert.equal(jointSentence(names[1], -5), 'The thumb\'s middle joint: -5°.');
    const rest = { angles: [0, 0], camera: [7.5, 0, 0, 0] };
    assert.deepEqual(changeSentences(rest, rest, names), []);
    assert.deepEqual(changeSentences(rest, { angles: [5, 0], camera: [7.5, 0, 0, 0] }, names), ['The thumb\'s base joint: 5°.']);
    assert.deepEqual(changeSentences(rest, { angles: [5, -5], camera: [7, 0, 0, 0] }, names),
        ['The thumb\'s base joint: 5°.', 'The thumb\'s middle joint: -5°.', 'The hand seen from the front, upright, nearer than at the start.']);
    assert.equal(poseSentence([0, 0], names), 'Every joint is at rest: the fingers straight up, the thumb straight out to its side.');
    assert.equal(poseSentence([10, 0], names), 'Bent: the thumb\'s base joint at 10°; every other joint at rest.');
    assert.equal(poseSentence([10, -5], names), 'Bent: the thumb\'s base joint at 10° and the thumb\'s middle joint at -5°; every other joint at rest.');
});
