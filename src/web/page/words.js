// What the picture shows, in words: a pure module (no page, no viewer),
// which Node's own test runner checks as a table of cases. The page says
// these sentences after a change, and keeps the canvas's description to them.
//
// The model's own terms: its up is +y (the fingers' end, the pedestal below),
// its front +z (the side the palm faces at the start, toward which a raised
// joint bends the digit), the thumb on its -x side. The camera turns the
// model by -azimuth about its z axis, then by -tilt about x, and sets it
// `distance` from the eye; so the eye, seen from the model, lies along
// Rz(azimuth) Rx(tilt) (0, 0, 1), and the model's up shows on the screen as
// Rx(-tilt) Rz(-azimuth) (0, 1, 0) does.

// The camera's home distance, and its clip planes (the viewer's).
export var kHomeDistance = 7.5;
export var kNear = 3;
export var kFar = 12;
// No part of the hand, in any pose, is farther than this from the model's
// origin: a finger's base joint is 2.8 units out and its digit 3.8 long, half a
// unit thick; the pedestal's far corner is 6.1 out.
export var kReach = 7.5;

var kRadians = Math.PI / 180;

// The direction of the eye from the model's origin, in model space (a unit vector).
export function eyeDirection(azimuth, tilt) {
    var a = azimuth * kRadians, t = tilt * kRadians;
    return [Math.sin(a) * Math.sin(t), -Math.cos(a) * Math.sin(t), Math.cos(t)];
}

// The model's up (+y) as the eye sees it: [right, up, toward the eye].
export function upOnScreen(azimuth, tilt) {
    var a = azimuth * kRadians, t = tilt * kRadians;
    return [Math.sin(a), Math.cos(a) * Math.cos(t), -Math.cos(a) * Math.sin(t)];
}

// The sides of the model an eye in direction `e` sees, the most squarely seen first.
var kSides = [['the outer finger\'s side', 'the thumb\'s side'], ['above', 'below'], ['the front', 'the back']];
var kSquarely = Math.sin(22.5 * kRadians);  // a side is named when the eye is more than 22.5 degrees off its plane
var kALittle = Math.sin(10 * kRadians);     // and "a little from" it when more than 10

export function sidesSeen(e) {
    return [0, 1, 2].filter(function (i) { return Math.abs(e[i]) > kSquarely; })
        .sort(function (i, j) { return Math.abs(e[j]) - Math.abs(e[i]); })
        .map(function (i) { return kSides[i][e[i] > 0 ? 0 : 1]; });
}

// The side the eye leans toward without seeing it squarely, or null.
export function sideLeaned(e) {
    var near = [0, 1, 2].filter(function (i) { return Math.abs(e[i]) > kALittle && Math.abs(e[i]) <= kSquarely; })
        .sort(function (i, j) { return Math.abs(e[j]) - Math.abs(e[i]); });
    return near.length ? kSides[near[0]][e[near[0]] > 0 ? 0 : 1] : null;
}

// How the picture is turned: where the fingers point on the screen.
export function turnWords(up) {
    if (Math.abs(up[2]) > Math.cos(22.5 * kRadians)) {
        return up[2] > 0 ? 'the fingers pointing toward you' : 'the fingers pointing away from you';
    }
    var angle = Math.atan2(up[0], up[1]) / kRadians;  // 0 up, 90 right, -90 left
    var leaning = function (by) { return by > 10 ? ', leaning to the right' : by < -10 ? ', leaning to the left' : ''; };
    if (Math.abs(angle) <= 45) return 'upright' + leaning(angle);
    if (Math.abs(angle) >= 135) return 'upside down' + leaning(angle > 0 ? angle - 180 : angle + 180);
    return angle > 0 ? 'on its side, the fingers to the right' : 'on its side, the fingers to the left';
}

// How near the eye is, for an eye in front of the hand that sees some of it.
export function distanceWords(distance) {
    if (distance < kNear) return 'so near that the picture cuts through the hand';
    if (distance > kFar) return 'so far that the picture cuts off the hand\'s back';
    if (distance < kHomeDistance) return 'nearer than at the start';
    if (distance > kHomeDistance) return 'farther than at the start';
    return 'at the distance it starts at';
}

// One sentence for the camera [distance, azimuth, tilt]: the side the eye
// is on, how the picture is turned, how near.
export function viewSentence(camera) {
    var distance = camera[0], azimuth = camera[1], tilt = camera[2];
    if (distance <= 0 && distance + kReach < kNear) return 'The eye has passed the hand: none of it is in the picture.';
    if (distance <= 0) return 'The eye is at or past the hand\'s centre, looking away from it: at most its far end is in the picture.';
    if (distance - kReach > kFar) return 'The hand is so far that none of it is in the picture.';
    var sides = sidesSeen(eyeDirection(azimuth, tilt));
    var seen = sides.length > 1 ? sides.slice(0, -1).join(', ') + ' and ' + sides[sides.length - 1] : sides[0];
    var leaned = sideLeaned(eyeDirection(azimuth, tilt));
    if (leaned) seen += ', a little from ' + leaned;
    return 'The hand seen from ' + seen + ', ' + turnWords(upOnScreen(azimuth, tilt)) + ', ' + distanceWords(distance) + '.';
}

// One sentence for a joint: "The thumb's base joint: 15°."
export function jointSentence(name, angle) {
    return name.charAt(0).toUpperCase() + name.slice(1) + ': ' + angle + '\u00B0.';
}

// The sentences for a change from state `was` to state `now` ({angles,
// camera}, as the viewer gives them), with the joints' names: one for each
// joint that moved, then one for the view if the camera moved.
export function changeSentences(was, now, names) {
    var said = [];
    now.angles.forEach(function (angle, i) {
        if (angle !== was.angles[i]) said.push(jointSentence(names[i], angle));
    });
    if ([0, 1, 2].some(function (i) { return now.camera[i] !== was.camera[i]; })) said.push(viewSentence(now.camera));
    return said;
}

// The pose as it stands, in one sentence: the joints that are not at rest.
export function poseSentence(angles, names) {
    var bent = angles.map(function (angle, i) { return angle ? names[i] + ' at ' + angle + '\u00B0' : null; })
        .filter(Boolean);
    if (!bent.length) return 'Every joint is at rest: the fingers straight up, the thumb straight out to its side.';
    var list = bent.length > 1 ? bent.slice(0, -1).join(', ') + ' and ' + bent[bent.length - 1] : bent[0];
    return 'Bent: ' + list + '; every other joint at rest.';
}
