// The page's address as text, and back: a pure module (no page, no
// viewer), which Node's own test runner checks as a table of cases.
//   #v=1&pose=A,A,A,A,A,A,A,A&camera=DISTANCE,AZIMUTH,TILT[&lang=LANGUAGE]
// The angles in the joint table's order, in degrees, and the camera's
// values each in the fewest digits that read back as the very same float;
// then, where the person chose one on the page, the language (a code of
// two or three small letters), which a link sent keeps: without it, the
// page speaks its reader's own.
// The camera's fourth value, its twist, is the viewer's own: the page never
// sets it, so an address may give it only as 0.

const kAddressVersion = '1';
const kMaxCamera = 100000;  // the largest camera value, either way, that an address may give

// The fewest digits that read back as the float `x`.
export function floatText(x) {
    for (let digits = 1; digits <= 9; digits++) {
        const v = Number(x.toPrecision(digits));
        if (Math.fround(v) === x) return String(v);
    }
    return String(x);
}

// The address's text (without the #) of a state {angles, camera}: the
// camera's twist, where it is not 0, after its other three.
export function formatAddress(state, lang) {
    const camera = state.camera.slice(0, state.camera[3] ? 4 : 3).map(floatText);
    return 'v=' + kAddressVersion + '&pose=' + state.angles.join(',') + '&camera=' + camera.join(',') + (lang ? '&lang=' + lang : '');
}

const kLanguageCode = /^[a-z]{2,3}$/;

// The language an address (with or without its #) names, or null; a
// language the page does not have is the page's to refuse.
export function addressLanguage(hash) {
    const found = /(?:^#?|&)lang=([^&]*)$/.exec(hash);
    return found && kLanguageCode.test(found[1]) ? found[1] : null;
}

// The state that an address (with or without its #) holds, for a viewer
// of `joints` joints whose angles are whole multiples of `step` within
// ±maxAngle: {angles, camera: [distance, azimuth, tilt]} (its language is
// addressLanguage's to read). null where it holds none (no fragment, or a
// language alone); undefined where it cannot be read whole.
export function parseAddress(hash, { joints, step, maxAngle }) {
    const text = hash.charAt(0) === '#' ? hash.slice(1) : hash;
    if (text === '' || /^lang=[a-z]{2,3}$/.test(text)) return null;
    const parts = text.split('&'), fields = {};
    const names = ['v', 'pose', 'camera', 'lang'];
    if (parts.length !== 3 && parts.length !== 4) return undefined;
    for (let i = 0; i < parts.length; i++) {
        const eq = parts[i].indexOf('=');
        if (eq < 0 || parts[i].slice(0, eq) !== names[i]) return undefined;
        fields[names[i]] = parts[i].slice(eq + 1);
    }
    if (fields.v !== kAddressVersion) return undefined;
    if (fields.lang !== undefined && !kLanguageCode.test(fields.lang)) return undefined;
    const angles = fields.pose.split(',').map((a) => {
        if (!/^(0|-?[1-9][0-9]{0,2})$/.test(a)) return NaN;
        const n = Number(a);
        return n % step === 0 && Math.abs(n) <= maxAngle ? n : NaN;
    });
    const camera = fields.camera.split(',').map((c) => {
        if (!/^-?(0|[1-9][0-9]*)(\.[0-9]+)?(e[-+]?[0-9]+)?$/.test(c)) return NaN;
        const n = Number(c);
        return isFinite(n) && Math.abs(n) <= kMaxCamera ? Math.fround(n) : NaN;
    });
    if (angles.length !== joints || camera.length < 3 || camera.length > 4) return undefined;
    if (angles.concat(camera).some((n) => isNaN(n))) return undefined;
    // The twist the page cannot set: given, it must be the one it has.
    if (camera.length === 4 && camera[3] !== 0) return undefined;
    return { angles, camera: camera.slice(0, 3) };
}
