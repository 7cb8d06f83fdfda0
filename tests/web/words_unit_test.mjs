// What the page says of the picture (src/web/page/words.js), with no
// browser: a table of cameras and the sentence each gets, and every camera
// on a grid of azimuths and tilts (past a whole turn and past straight up
// and down among them) held to what the view transform itself gives: the
// eye's place and the model's up worked out from the viewer's own matrices
// (translate, rotate about z, x, z as it applies them), not from the module's
// trigonometry.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cube } from './solids.mjs';
import { viewSentence, jointSentence, changeSentences, poseSentence, pictureSentence, setHomeDistance } from '../../src/web/page/words.js';

// The viewer's home distance, as its bridge gives the page it.
setHomeDistance(7.5);

test('the sentence for a camera, in the model\'s own terms', () => {
    const cases = [
        ['the start', [7.5, 0, 0], 'The hand seen from the front, upright, 7.5 units away, as at the start; neither turned nor tipped.'],
        ['20 px of left drag right, 36 up', [7.5, 20, 36], 'The hand seen from the front and below, a little from the outer finger\'s side, upright, leaning to the right, 7.5 units away, as at the start; turned 20° clockwise and tipped 36° away from you.'],
        ['one turn step', [7.5, 15, 0], 'The hand seen from the front, upright, leaning to the right, 7.5 units away, as at the start; turned 15° clockwise and not tipped.'],
        ['one tip step toward the eye', [7.5, 0, -15], 'The hand seen from the front, a little from above, upright, 7.5 units away, as at the start; not turned and tipped 15° toward you.'],
        ['turned and tipped toward a corner', [7.5, 45, 60], 'The hand seen from below, the outer finger\'s side and the front, on its side, the fingers to the right, 7.5 units away, as at the start; turned 45° clockwise and tipped 60° away from you.'],
        ['a quarter turn of azimuth', [7.5, 90, 0], 'The hand seen from the front, on its side, the fingers to the right, 7.5 units away, as at the start; turned 90° clockwise and not tipped.'],
        ['a quarter turn the other way', [7.5, -90, 0], 'The hand seen from the front, on its side, the fingers to the left, 7.5 units away, as at the start; turned 90° anticlockwise and not tipped.'],
        ['half a turn', [7.5, 180, 0], 'The hand seen from the front, upside down, 7.5 units away, as at the start; turned half round and not tipped.'],
        ['tipped toward the eye by a quarter', [7.5, 0, -90], 'The hand seen from above, the fingers pointing toward you, 7.5 units away, as at the start; not turned and tipped 90° toward you.'],
        ['tipped away by a quarter', [7.5, 0, 90], 'The hand seen from below, the fingers pointing away from you, 7.5 units away, as at the start; not turned and tipped 90° away from you.'],
        ['tipped over the top', [7.5, 0, -180], 'The hand seen from the back, upside down, 7.5 units away, as at the start; not turned and tipped half over.'],
        ['tipped past straight down', [7.5, 0, 135], 'The hand seen from below and the back, upside down, 7.5 units away, as at the start; not turned and tipped 135° away from you.'],
        ['tipped, then turned', [7.5, 90, -90], 'The hand seen from the thumb\'s side, on its side, the fingers to the right, 7.5 units away, as at the start; turned 90° clockwise and tipped 90° toward you.'],
        ['tipped, then turned the other way', [7.5, -90, -90], 'The hand seen from the outer finger\'s side, on its side, the fingers to the left, 7.5 units away, as at the start; turned 90° anticlockwise and tipped 90° toward you.'],
        ['past a whole turn', [7.5, 450, 0], 'The hand seen from the front, on its side, the fingers to the right, 7.5 units away, as at the start; turned 90° clockwise and not tipped.'],
        ['past a whole turn backwards', [7.5, -370, 0], 'The hand seen from the front, upright, 7.5 units away, as at the start; turned 10° anticlockwise and not tipped.'],
        ['two turns of tilt', [7.5, 0, 720], 'The hand seen from the front, upright, 7.5 units away, as at the start; neither turned nor tipped.'],
        ['nearer', [5.5, 0, 0], 'The hand seen from the front, upright, 5.5 units away, nearer than at the start (7.5); neither turned nor tipped.'],
        ['farther', [9, 0, 0], 'The hand seen from the front, upright, 9 units away, farther than at the start (7.5); neither turned nor tipped.'],
        ['a float a hair from the start', [7.4999995, 0, 0], 'The hand seen from the front, upright, 7.5 units away, as at the start; neither turned nor tipped.'],
        ['one unit', [1, 0, 0], 'The hand seen from the front, upright, 1 unit away, nearer than at the start (7.5); neither turned nor tipped.'],
        ['at the centre', [0, 0, 0], 'The eye is at or past the hand\'s centre (0 units past it), looking away from it.'],
        ['past it', [-5, 30, 0], 'The eye is at or past the hand\'s centre (5 units past it), looking away from it.'],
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
            // The eye sits at the eye-space origin; the model's origin at (0, 0, -d).
            // In model space the eye is d along Rᵀ (0, 0, 1).
            const eye = apply(transpose(turn), [0, 0, 1]);
            const up = apply(turn, [0, 1, 0]);
            const sentence = viewSentence([7.5, azimuth, tilt]);
            const what = `azimuth ${azimuth}, tilt ${tilt}: ${sentence}`;
            const [, seen, leaned] = sentence.match(/^The hand seen from (.*?)(?:, a little from (.*?))?, (upright|upside down|on its side|the fingers pointing)/);
            // Every side named is one the eye is on, and more than 22.5 degrees off
            // its plane; each side it sees squarely is named; a side it leans to is
            // one it is 10 to 22.5 degrees off.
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

test('a joint\'s sentence names it and says which way it bends; a change says each joint that moved, then the view and the picture, leaving out what the focused control says', () => {
    const names = ['thumbBase', 'thumbTip'];
    const cases = [[15, 'The thumb\'s base joint: 15°, bent toward the palm.'], [-5, 'The thumb\'s base joint: -5°, bent back.'],
        [0, 'The thumb\'s base joint: 0°, straight.'], [180, 'The thumb\'s base joint: 180°, turned half round.'],
        [-180, 'The thumb\'s base joint: -180°, turned half round.'], [270, 'The thumb\'s base joint: 270°, bent back by 90°.'],
        [-355, 'The thumb\'s base joint: -355°, bent toward the palm by 5°.']];
    for (const [angle, sentence] of cases) assert.equal(jointSentence(names[0], angle), sentence, `${angle}`);
    const rest = { angles: [0, 0], camera: [7.5, 0, 0, 0], picture: 'All of the hand is in the picture.' };
    assert.deepEqual(changeSentences(rest, rest, names), []);
    assert.deepEqual(changeSentences(rest, { ...rest, angles: [5, 0] }, names), ['The thumb\'s base joint: 5°, bent toward the palm.']);
    assert.deepEqual(changeSentences(rest, { angles: [5, -5], camera: [7, 0, 0, 0], picture: rest.picture }, names),
        ['The thumb\'s base joint: 5°, bent toward the palm.', 'The thumb\'s middle joint: -5°, bent back.',
            'The hand seen from the front, upright, 7 units away, nearer than at the start (7.5); neither turned nor tipped.', 'All of the hand is in the picture.']);
    // What the focused spin button says as its value is not said again; a picture that changes with it is.
    assert.deepEqual(changeSentences(rest, { ...rest, angles: [5, 0] }, names, { joint: 0 }), []);
    assert.deepEqual(changeSentences(rest, { ...rest, angles: [5, 0], picture: 'P.' }, names, { joint: 0 }), ['P.']);
    assert.deepEqual(changeSentences(rest, { ...rest, angles: [5, 5] }, names, { joint: 0 }), ['The thumb\'s middle joint: 5°, bent toward the palm.']);
    assert.equal(poseSentence([0, 0], names), 'Every joint is straight: each digit stretched out from the palm.');
    assert.equal(poseSentence([10, 0], names), 'Bent: the thumb\'s base joint 10°, bent toward the palm; every other joint straight.');
    assert.equal(poseSentence([10, -5], names), 'Bent: the thumb\'s base joint 10°, bent toward the palm and the thumb\'s middle joint -5°, bent back.');
});


test('what of the hand the picture holds, from the solids and the frustum', () => {
    const cases = [
        ['every solid inside', [cube('palm', [0, 0, -7.5]), cube('wrist', [0, -1, -7.5])], 'All of the hand is in the picture.'],
        ['beyond the far plane', [cube('palm', [0, 0, -13])], 'None of the hand is in the picture.'],
        ['behind the eye', [cube('palm', [0, 0, 5])], 'None of the hand is in the picture.'],
        ['nearer than the near plane', [cube('palm', [0, 0, -2])], 'None of the hand is in the picture.'],
        ['off to the side, though within the clip distances', [cube('palm', [20, 0, -7.5])], 'None of the hand is in the picture.'],
        ['a corner past the near plane', [cube('palm', [0, 0, -3.2])], 'Part of the hand is in the picture: the picture cuts through the palm.'],
        ['its back past the far plane', [cube('palm', [0, 0, -11.8])], 'Part of the hand is in the picture: its far limit cuts off the back of the palm.'],
        ['across the right edge', [cube('palm', [7.5, 0, -7.5])], 'Part of the hand is in the picture: the palm reaches past its edge.'],
        // The eye inside it: the near plane crosses none of its faces, and what is drawn of its walls lies beyond.
        ['around the eye, no corner in the picture', [cube('palm', [0, 0, -7.5], 20)], 'Part of the hand is in the picture: its far limit cuts off the back of the palm; the palm reaches past its edge.'],
        // A corner beyond the left plane, but nearer than the near plane, which
        // clips it away first: no edge is reached.
        ['a corner past an edge only where the near plane clips it', [cube('palm', [-1.9, 0, -3.5], 2)], 'Part of the hand is in the picture: the picture cuts through the palm.'],
        // The near plane crosses it only beside the picture (x 3.5 to 7.5 where the picture is 3 wide each way).
        ['cut by the near plane only outside the picture', [cube('palm', [5.5, 0, -4], 4)], 'Part of the hand is in the picture: the palm reaches past its edge.'],
        ['a finger whose tip alone is out', [cube('palm', [0, 0, -7.5]), cube('finger2', [0, 2, -7.5]), cube('finger2', [0, 30, -7.5], 1, true)],
            'Part of the hand is in the picture: the tip of the middle finger is out of the picture.'],
        ['every fingertip out, and the pedestal', [cube('palm', [0, 0, -7.5]), cube('pedestal', [0, -40, -7.5]),
            ...['finger1', 'finger2', 'finger3'].flatMap((f, i) => [cube(f, [i - 1, 2, -7.5]), cube(f, [i - 1, 40, -7.5], 1, true)])],
        'Part of the hand is in the picture: the pedestal and the fingertips are out of the picture.'],
    ];
    for (const [what, solids, sentence] of cases) assert.equal(pictureSentence(solids), sentence, what);
});
