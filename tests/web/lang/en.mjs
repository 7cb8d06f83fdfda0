// What the page says in English, written by hand: the table that
// languages_unit_test.mjs holds words.js and the catalogue to. Each
// language's file has the same cases, in the same order, in its own words.
// A picture's solids are cubes in eye space (solids.mjs: the eye at the
// origin, looking along -z; the near plane at 3, the far at 12).
import { cube } from '../solids.mjs';

export default {
    views: [
        [[7.5, 0, 0], 'The hand seen from the front, upright, 7.5 units away, as at the start; neither turned nor tipped.'],
        [[7.5, 20, 36], 'The hand seen from the front and below, a little from the outer finger\'s side, upright, leaning to the right, 7.5 units away, as at the start; turned 20° clockwise and tipped 36° away from you.'],
        [[7.5, 45, 60], 'The hand seen from below, the outer finger\'s side and the front, on its side, the fingers to the right, 7.5 units away, as at the start; turned 45° clockwise and tipped 60° away from you.'],
        [[7.5, -90, -90], 'The hand seen from the outer finger\'s side, on its side, the fingers to the left, 7.5 units away, as at the start; turned 90° anticlockwise and tipped 90° toward you.'],
        [[7.5, 0, -180], 'The hand seen from the back, upside down, 7.5 units away, as at the start; not turned and tipped half over.'],
        [[7.5, 0, -90], 'The hand seen from above, the fingers pointing toward you, 7.5 units away, as at the start; not turned and tipped 90° toward you.'],
        [[5.5, 180, 0], 'The hand seen from the front, upside down, 5.5 units away, nearer than at the start (7.5); turned half round and not tipped.'],
        [[1, 0, 15], 'The hand seen from the front, a little from below, upright, 1 unit away, nearer than at the start (7.5); not turned and tipped 15° away from you.'],
        [[9.25, 0, 0], 'The hand seen from the front, upright, 9.25 units away, farther than at the start (7.5); neither turned nor tipped.'],
        [[-2.5, 30, 0], 'The eye is at or past the hand\'s centre (2.5 units past it), looking away from it.'],
    ],
    pictures: [
        [[cube('palm', [0, 0, -7.5]), cube('wrist', [0, -1, -7.5])], 'All of the hand is in the picture.'],
        [[cube('palm', [0, 0, -13])], 'None of the hand is in the picture.'],
        [[cube('palm', [0, 0, -3.2])], 'Part of the hand is in the picture: the picture cuts through the palm.'],
        [[cube('pedestal', [0, 0, -3.2]), cube('thumb', [-0.5, 0, -3.2])], 'Part of the hand is in the picture: the picture cuts through the pedestal and the thumb.'],
        [[cube('wrist', [0, 0, -11.8]), cube('finger1', [0, 1, -11.8]), cube('finger3', [1, 1, -11.8])],
            'Part of the hand is in the picture: its far limit cuts off the back of the wrist, the finger next to the thumb and the outer finger.'],
        [[cube('palm', [7.5, 0, -7.5])], 'Part of the hand is in the picture: the palm reaches past its edge.'],
        [[cube('palm', [7.5, 0, -7.5]), cube('finger2', [-7.5, 0, -7.5])], 'Part of the hand is in the picture: the palm and the middle finger reach past its edge.'],
        [[cube('palm', [0, 0, -7.5]), cube('thumb', [0, 0, -7.5]), cube('thumb', [-30, 0, -7.5], 1, true)], 'Part of the hand is in the picture: the tip of the thumb is out of the picture.'],
        [[cube('palm', [0, 0, -7.5]), cube('pedestal', [0, -40, -7.5]),
            ...['finger1', 'finger2', 'finger3'].flatMap((f, i) => [cube(f, [i - 1, 2, -7.5]), cube(f, [i - 1, 40, -7.5], 1, true)])],
        'Part of the hand is in the picture: the pedestal and the fingertips are out of the picture.'],
        [[cube('palm', [0, 0, -3.2]), cube('wrist', [7.5, 0, -7.5]), cube('pedestal', [0, -40, -7.5]), cube('thumb', [40, 0, -7.5]), cube('finger1', [0, 0, -7.5])],
            'Part of the hand is in the picture: the picture cuts through the palm; the wrist reaches past its edge; the pedestal and the thumb are out of the picture.'],
    ],
    joints: [
        ['thumbBase', 5, 'The thumb\'s base joint: 5°, bent toward the palm.'],
        ['finger1Tip', -5, 'The middle joint of the finger next to the thumb: -5°, bent back.'],
        ['finger2Tip', 180, 'The middle finger\'s middle joint: 180°, turned half round.'],
        ['finger3Base', 0, 'The outer finger\'s base joint: 0°, straight.'],
        ['thumbTip', 270, 'The thumb\'s middle joint: 270°, bent back by 90°.'],
        ['finger2Base', -355, 'The middle finger\'s base joint: -355°, bent toward the palm by 5°.'],
    ],
    poses: [
        [[0, 0, 0, 0, 0, 0, 0, 0], 'Every joint is straight: each digit stretched out from the palm.'],
        [[10, 0, 0, 0, 0, 0, 0, 0], 'Bent: the thumb\'s base joint 10°, bent toward the palm; every other joint straight.'],
        [[0, 0, 5, -5, 0, 0, 0, 0], 'Bent: the base joint of the finger next to the thumb 5°, bent toward the palm and the middle joint of the finger next to the thumb -5°, bent back; every other joint straight.'],
    ],
    // The controls and the key help's first rows: [message, its values, the text].
    controls: [
        ['joint.raise', { joint: ['joints', 'finger1Tip'] }, 'raise the middle joint of the finger next to the thumb'],
        ['joint.lower', { joint: ['joints', 'thumbBase'] }, 'lower the thumb\'s base joint'],
        ['drawn.leave', { frame: ['frames', 'palmFrame'] }, 'Without the push and pop of the palm\'s frame'],
        ['drawn.matrixTitle', { frame: ['frames', 'thumbFirst'] }, 'The model-view matrix of the thumb\'s first segment, where it draws'],
        ['keys.while', {}, 'While the picture has the focus (click it, tap it or Tab to it; a blue frame shows it):'],
    ],
};
