// The page's pictures judged against the desktop build's: how far two
// pictures agree, the bounds a correct page keeps to, by the rasteriser that
// drew it, and the words of a fault.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// How far two pictures of one size agree: the overlap of the hand's
// silhouettes (intersection over union; the background is black), and the
// shading where both show it: the mean grey-level difference, the same with
// its sign (a minus b: edge noise cancels out in it, a wrong lighting
// constant does not) and the share of pixels more than 24 grey levels apart.
export function compare(a, b) {
    let both = 0, either = 0, total = 0, signed = 0, outliers = 0;
    for (let y = 0; y < a.height; y++) {
        for (let x = 0; x < a.width; x++) {
            const ga = a.grey(x, y), gb = b.grey(x, y);
            const ina = ga >= 5, inb = gb >= 5;
            if (ina || inb) either++;
            if (ina && inb) {
                both++;
                const d = ga - gb;
                total += Math.abs(d);
                signed += d;
                if (Math.abs(d) > 24) outliers++;
            }
        }
    }
    return {
        overlap: either ? both / either : 1, mean: both ? total / both : 0, signed: both ? signed / both : 0,
        outliers: both ? outliers / both : 0,
    };
}

// What a correct page gives against the desktop build's picture of the same
// input, by the rasteriser that drew it (each driver says which its browser
// draws WebGL with: driver.mjs). Chromium draws it with SwiftShader, which
// rasterises edges and interpolates a little differently from the desktop's
// llvmpipe: over the web test's and the phone test's pictures, an overlap of
// 0.9974 or more, shading 0.11 grey levels apart at most (absolute), -0.04 to
// +0.02 with its sign, and at most 0.05 % of the pixels more than 24 apart.
// Firefox and WebKitGTK draw it with Mesa's llvmpipe, as the desktop does:
// their pictures are the desktop's to the pixel (overlap 1, shading 0), and
// their bounds leave room only for a rounding apart. The bounds leave room
// for the rasterisers' edges, and no more: a scene ambient of 0.25 in place
// of GL's 0.2 gives 2.9 grey levels (absolute and signed alike) in each
// engine, a far clip of 11.9 in place of 12 an overlap of 0.96.
// minOverlap: of the silhouettes; maxMeanShading: grey levels, over the
// pixels both silhouettes cover; maxSignedShading: the same with its sign,
// either way; maxOutliers: the share of those pixels more than 24 apart.
export const kPictureBounds = {
    swiftshader: { minOverlap: 0.995, maxMeanShading: 0.5, maxSignedShading: 0.3, maxOutliers: 0.002 },
    llvmpipe: { minOverlap: 0.999, maxMeanShading: 0.1, maxSignedShading: 0.05, maxOutliers: 0.0005 },
};

// The figures of one comparison, as a line says them.
export const comparisonText = (c) => `overlap ${c.overlap.toFixed(4)}, shading ${c.mean.toFixed(2)} grey levels apart on ` +
    `average (${c.signed >= 0 ? '+' : ''}${c.signed.toFixed(2)} with its sign), ${(100 * c.outliers).toFixed(2)} % of pixels more than 24 apart`;

// Holds the page's picture `seen` (captureCanvas's, which says its
// rasteriser) to the desktop's `expected` within that rasteriser's bounds:
// null when it is within them, else a line that says how far it is, with
// both pictures left in `artifacts` as NAME-page.png and NAME-desktop.png.
export function pictureFault(seen, expected, what, artifacts, name) {
    const b = kPictureBounds[seen.rasteriser];
    if (!b) throw new Error(`${what}: the page's picture was drawn by ${seen.rasteriser}, which has no bounds here`);
    if (seen.width !== expected.width || seen.height !== expected.height) {
        return `${what}: the page's picture is ${seen.width} x ${seen.height}, the desktop's ${expected.width} x ${expected.height}`;
    }
    const c = compare(seen, expected);
    if (c.overlap >= b.minOverlap && c.mean <= b.maxMeanShading && Math.abs(c.signed) <= b.maxSignedShading &&
        c.outliers <= b.maxOutliers) {
        return null;
    }
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(join(artifacts, `${name}-page.png`), seen.png);
    if (expected.png) writeFileSync(join(artifacts, `${name}-desktop.png`), expected.png);
    return `${what}: ${comparisonText(c)} (pictures: ${join(artifacts, name)}-{page,desktop}.png)`;
}
