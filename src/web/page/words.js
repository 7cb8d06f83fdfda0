// What the picture shows, in words: a pure module (no page, no viewer),
// which Node's own test runner checks as a table of cases in each language.
// The page says these sentences after a change, and keeps the canvas's
// name to them; every word comes from the catalogue (catalogue.js), whole
// messages in the language shown, the viewer's joints and parts by their ids.
//
// The model's own terms: its up is +y (the fingers' end, the pedestal below),
// its front +z (the side the palm faces at the start, toward which a raised
// joint bends the digit), the thumb on its -x side. The camera turns the
// model by -azimuth about its z axis, then by -tilt about x, and sets it
// `distance` from the eye; so the eye, seen from the model, lies along
// Rz(azimuth) Rx(tilt) (0, 0, 1), and the model's up shows on the screen as
// Rx(-tilt) Rz(-azimuth) (0, 1, 0) does.
import { message, sentence, word } from './catalogue.js';

// The camera's home distance, as the viewer gives it (setHomeDistance, as the page starts).
let homeDistance = NaN;
export function setHomeDistance(distance) {
    homeDistance = distance;
}

const kRadians = Math.PI / 180;

// The direction of the eye from the model's origin, in model space (a unit vector).
function eyeDirection(azimuth, tilt) {
    const a = azimuth * kRadians, t = tilt * kRadians;
    return [Math.sin(a) * Math.sin(t), -Math.cos(a) * Math.sin(t), Math.cos(t)];
}

// The model's up (+y) as the eye sees it: [right, up, toward the eye].
function upOnScreen(azimuth, tilt) {
    const a = azimuth * kRadians, t = tilt * kRadians;
    return [Math.sin(a), Math.cos(a) * Math.cos(t), -Math.cos(a) * Math.sin(t)];
}

// The sides of the model an eye in direction `e` sees, the most squarely
// seen first, by the catalogue's ids: along x, y and z, the positive side first.
const kSides = [['outer', 'thumb'], ['above', 'below'], ['front', 'back']];
const kSquarely = Math.sin(22.5 * kRadians);  // a side is named when the eye is more than 22.5 degrees off its plane
const kALittle = Math.sin(10 * kRadians);     // and "a little from" it when more than 10

function sidesSeen(e) {
    return [0, 1, 2].filter((i) => Math.abs(e[i]) > kSquarely)
        .sort((i, j) => Math.abs(e[j]) - Math.abs(e[i]))
        .map((i) => kSides[i][e[i] > 0 ? 0 : 1]);
}

// The side the eye leans toward without seeing it squarely, or null.
function sideLeaned(e) {
    const near = [0, 1, 2].filter((i) => Math.abs(e[i]) > kALittle && Math.abs(e[i]) <= kSquarely)
        .sort((i, j) => Math.abs(e[j]) - Math.abs(e[i]));
    return near.length ? kSides[near[0]][e[near[0]] > 0 ? 0 : 1] : null;
}

// How the picture is turned: where the fingers point on the screen.
function turnWords(up) {
    if (Math.abs(up[2]) > Math.cos(22.5 * kRadians)) return message(up[2] > 0 ? 'turn.toward' : 'turn.away');
    const angle = Math.atan2(up[0], up[1]) / kRadians;  // 0 up, 90 right, -90 left
    const leaning = (by) => (by > 10 ? 'Right' : by < -10 ? 'Left' : '');
    if (Math.abs(angle) <= 45) return message('turn.upright' + leaning(angle));
    if (Math.abs(angle) >= 135) return message('turn.upsideDown' + leaning(angle > 0 ? angle - 180 : angle + 180));
    return message(angle > 0 ? 'turn.sideRight' : 'turn.sideLeft');
}

// A length as a person reads it: to two places at most, no trailing zeros.
export function units(length) {
    const n = Math.round(length * 100) / 100;
    return message('units', { n });
}

// An angle in degrees, as the language writes it.
export function degrees(angle) {
    return message('degrees', { n: angle });
}

// How far the eye is from the hand's centre, in units.
function distanceWords(distance) {
    const shown = Math.round(distance * 100) / 100;
    if (shown === homeDistance) return message('distance.start', { units: units(distance) });
    return message(shown < homeDistance ? 'distance.nearer' : 'distance.farther', { units: units(distance), home: homeDistance });
}

// The camera's turn and tip from where it starts, as numbers: a turn step
// right (azimuth up) turns the hand clockwise, a tip step up (tilt up) tips
// its top away from you; a whole turn more is the same.
function turnAndTip(azimuth, tilt) {
    const turn = shownAngle(azimuth), tip = shownAngle(tilt);
    if (!turn && !tip) return message('camera.still');
    const turned = !turn ? message('turned.not') : turn === 180 ? message('turned.half')
        : message(turn > 0 ? 'turned.clockwise' : 'turned.anticlockwise', { angle: degrees(Math.abs(turn)) });
    const tipped = !tip ? message('tipped.not') : tip === 180 ? message('tipped.half')
        : message(tip > 0 ? 'tipped.away' : 'tipped.toward', { angle: degrees(Math.abs(tip)) });
    return message('camera.both', { turn: turned, tip: tipped });
}

// One sentence for the camera [distance, azimuth, tilt]: the side the eye
// is on, how the picture is turned, how far, then the turn and tip in
// degrees. What of the hand the picture holds is pictureSentence's to say.
export function viewSentence(camera) {
    const distance = camera[0], azimuth = camera[1], tilt = camera[2];
    if (distance <= 0) return message('view.past', { past: units(-distance) });
    const eye = eyeDirection(azimuth, tilt);
    const sides = sidesSeen(eye).map((id) => word('sides', id));
    const leaned = sideLeaned(eye);
    const said = {
        sides, turn: turnWords(upOnScreen(azimuth, tilt)), distance: distanceWords(distance),
        turned: turnAndTip(azimuth, tilt),
    };
    if (leaned) return message('view.leaning', { ...said, leaned: word('sides', leaned) });
    return message('view.said', said);
}

// An angle as it shows: a whole turn more shows the same; in (-180, 180], to hundredths.
function shownAngle(angle) {
    const a = ((angle % 360) + 360) % 360;
    return Math.round((a > 180 ? a - 360 : a) * 100) / 100;
}

// Which way a joint's angle bends its digit: a raised joint bends it toward
// the side the palm faces, a lowered one back; a whole turn more is the same.
function bendWords(angle) {
    const a = shownAngle(angle);
    if (a === 0) return message('bend.straight');
    if (a === 180) return message('bend.half');
    if (Math.abs(a) !== Math.abs(angle)) return message(a > 0 ? 'bend.towardBy' : 'bend.backBy', { angle: degrees(Math.abs(a)) });
    return message(a > 0 ? 'bend.toward' : 'bend.back');
}

// A joint's value in words: "15°, bent toward the palm".
export function jointValue(angle) {
    return message('joint.value', { angle: degrees(angle), bend: bendWords(angle) });
}

// A joint by the viewer's id, as the catalogue names it.
export function jointName(id) {
    return word('joints', id);
}

// One sentence for a joint, by its id: "The thumb's base joint: 15°, bent toward the palm."
export function jointSentence(id, angle) {
    return sentence('joint.said', { joint: jointName(id), value: jointValue(angle) });
}

// The sentences for a change from state `was` to state `now` ({angles,
// camera, picture}: the viewer's angles and camera, and pictureSentence's
// words for the frame), with the joints' ids: one for each joint that
// moved; then the view if the camera moved; then what of the hand is in
// the picture if that changed, or if the view was said. `focused` is what
// the focused control says of itself as it changes, left out here:
// { joint: i }, its angle.
export function changeSentences(was, now, ids, focused) {
    const said = [];
    now.angles.forEach((angle, i) => {
        if (angle !== was.angles[i] && !(focused && focused.joint === i)) said.push(jointSentence(ids[i], angle));
    });
    const view = [0, 1, 2].some((i) => now.camera[i] !== was.camera[i]);
    if (view) said.push(viewSentence(now.camera));
    if (now.picture && (view || now.picture !== was.picture)) said.push(now.picture);
    return said;
}

// The pose as it stands, in one sentence: the joints that are bent, by their names.
export function poseSentence(angles, ids) {
    const bent = angles.map((angle, i) => shownAngle(angle) ? message('pose.item', { joint: jointName(ids[i]), value: jointValue(angle) }) : null)
        .filter(Boolean);
    if (!bent.length) return message('pose.straight');
    return message(bent.length < angles.length ? 'pose.some' : 'pose.all', { joints: bent });
}

// What of the hand the picture holds, from the solids as the GL layer draws
// them (Module.drawnSolids(): each solid's part, its positions and
// triangles, and its modelview and projection). Each triangle is taken to
// clip space and clipped against the six planes there, one after another,
// as GL clips it: a triangle with anything left is drawn (its back faces
// too, lit by the ambient light alone), and a plane cuts the part it
// belongs to where what is left of the triangle, clipped by every plane,
// lies along it: a picture's edge that the part reaches past, the near
// plane crossing it inside the picture. A plane beyond which a corner lies
// cuts nothing where another plane has clipped that corner away first.
const kPlanes = ['left', 'right', 'bottom', 'top', 'near', 'far'];

function planeDistances(c) {
    const x = c[0], y = c[1], z = c[2], w = c[3];
    return [w + x, w - x, w + y, w - y, w + z, w - z];
}

// Sutherland and Hodgman's clip of a polygon in clip space by plane `k`:
// each corner {at, on}, `on` the planes it lies on (a bit a plane), a corner
// made on an edge lying on those its two ends both lie on, and on `k`.
function clipBy(polygon, k) {
    const out = [];
    for (let i = 0; i < polygon.length; i++) {
        const a = polygon[i], b = polygon[(i + 1) % polygon.length];
        const da = planeDistances(a.at)[k], db = planeDistances(b.at)[k];
        if (da >= 0) out.push(a);
        if ((da >= 0) !== (db >= 0)) {
            const t = da / (da - db);
            out.push({ at: [0, 1, 2, 3].map((j) => a.at[j] + t * (b.at[j] - a.at[j])), on: (a.on & b.on) | (1 << k) });
        }
    }
    return out;
}

function transform(m, x, y, z) {
    return [0, 1, 2, 3].map((r) => m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]);
}

function multiply(a, b) {
    const out = new Array(16);
    for (let c = 0; c < 4; c++) {
        for (let r = 0; r < 4; r++) {
            out[4 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] +
                a[8 + r] * b[4 * c + 2] + a[12 + r] * b[4 * c + 3];
        }
    }
    return out;
}

// Each solid's triangles against the planes: {part, tip, drawn (a triangle
// drawn), whole (every triangle wholly inside), cut: the planes that clip a drawn triangle}.
function solidsInPicture(solids) {
    return solids.map((solid) => {
        const m = multiply(solid.projection, solid.modelview), p = solid.positions;
        const clip = [];
        for (let v = 0; v < p.length / 3; v++) clip.push(transform(m, p[3 * v], p[3 * v + 1], p[3 * v + 2]));
        const seen = { part: solid.part, tip: solid.tip, drawn: false, whole: true, cut: new Set() };
        for (let t = 0; t < solid.indices.length; t += 3) {
            const corners = [clip[solid.indices[t]], clip[solid.indices[t + 1]], clip[solid.indices[t + 2]]];
            const outside = kPlanes.map((_, k) => corners.filter((c) => planeDistances(c)[k] < 0).length);
            if (outside.every((n) => n === 0)) {
                seen.drawn = true;
                continue;
            }
            seen.whole = false;
            if (outside.some((n) => n === 3)) continue;
            let polygon = corners.map((at) => ({ at, on: 0 }));
            for (let plane = 0; plane < kPlanes.length && polygon.length; plane++) {
                if (outside[plane]) polygon = clipBy(polygon, plane);
            }
            if (polygon.length >= 3) {
                seen.drawn = true;
                const on = polygon.reduce((bits, c) => bits | c.on, 0);
                kPlanes.forEach((name, k) => { if (on & (1 << k)) seen.cut.add(name); });
            }
        }
        return seen;
    });
}

// The sentence: all of the hand, none of it, or what the planes do to
// which part: the near plane cuts through a part, the far one cuts off its
// back, the picture's edges leave some of it out; a part with nothing drawn
// is out of the picture (a digit whose tip alone is out, its tip).
export function pictureSentence(solids) {
    const seen = solidsInPicture(solids);
    if (!seen.some((s) => s.drawn)) return message('picture.none');
    if (seen.every((s) => s.whole)) return message('picture.all');
    const parts = [];
    seen.forEach((s) => {
        let part = parts.find((p) => p.id === s.part);
        if (!part) {
            part = { id: s.part, drawn: false, tipDrawn: false, baseDrawn: false, hasTip: false, cut: new Set() };
            parts.push(part);
        }
        part.drawn = part.drawn || s.drawn;
        part.hasTip = part.hasTip || s.tip;
        if (s.tip) part.tipDrawn = part.tipDrawn || s.drawn;
        else part.baseDrawn = part.baseDrawn || s.drawn;
        s.cut.forEach((c) => { part.cut.add(c); });
    });
    const named = (list) => list.map((p) => word('parts', p.id));
    const cutBy = (planes) => named(parts.filter((p) => planes.some((plane) => p.cut.has(plane))));
    const out = named(parts.filter((p) => !p.drawn));
    const tipsOut = parts.filter((p) => p.hasTip && p.baseDrawn && !p.tipDrawn).map((p) => p.id);
    const fingers = tipsOut.filter((id) => id !== 'thumb');
    const tips = (fingers.length === 3 ? ['fingers'] : fingers).map((id) => word('tips', id));
    if (tipsOut.indexOf('thumb') >= 0) tips.push(word('tips', 'thumb'));
    const clauses = [];
    const near = cutBy(['near']), far = cutBy(['far']), edge = cutBy(['left', 'right', 'bottom', 'top']);
    if (near.length) clauses.push(message('picture.near', { parts: near }));
    if (far.length) clauses.push(message('picture.far', { parts: far }));
    if (edge.length) clauses.push(message('picture.edge', { parts: edge }));
    const gone = out.concat(tips);
    if (gone.length) clauses.push(message('picture.out', { parts: gone }));
    return message('picture.some', { clauses: clauses.join(message('clauses.between')) });
}
