// Lighthouse's audits of the page, as the web's shared yardstick sees it:
// the page served by scripts/serve-web.mjs, Lighthouse (tests/web/lighthouse,
// pinned in its lockfile, installed by scripts/test.sh) run on it with its
// mobile and its desktop settings in headless Chromium. Accessibility, best
// practices and SEO must score 100 with no failing audit, the label-in-name
// check among them; the performance figures are the benchmark's, and are
// only printed here.
//   HANDVIEW_WEB_DIR  the page's folder (build-web/);  CHROMIUM  the browser
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serveFolder } from '../../scripts/serve-web.mjs';
import { audit } from './lighthouse/audit.mjs';
import { caseTest } from './engines.mjs';

const kCategories = ['accessibility', 'best-practices', 'seo'];

let server;
before(async () => { server = await serveFolder(process.env.HANDVIEW_WEB_DIR); });
after(() => server?.close());

// The audits of the category that count and do not pass.
function failing(report, category) {
    return report.categories[category].auditRefs.map((ref) => report.audits[ref.id])
        .filter((a) => ['binary', 'numeric', 'metricSavings'].includes(a.scoreDisplayMode) && a.score !== null && a.score < 1)
        .map((a) => `${a.id} (${a.title}): ${a.score}${a.displayValue ? ' ' + a.displayValue : ''}`);
}

for (const [name, settings, hash] of [['mobile', ['--form-factor=mobile'], ''], ['desktop', ['--preset=desktop'], ''],
    ['mobile, an unreadable address', ['--form-factor=mobile'], '#v=1&pose=x']]) {
    caseTest('lighthouse', `Lighthouse (${name}): accessibility, best practices and SEO at 100, no failing audit, the visible label in every name, no layout shift`, async () => {
        const report = await audit(server.url + hash, settings);
        assert.deepEqual(report.runtimeError, undefined);
        const scores = Object.fromEntries(kCategories.map((c) => [c, report.categories[c].score]));
        const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift']
            .map((id) => `${id} ${report.audits[id].displayValue}`);
        console.log(`# ${name}: performance ${Math.round(report.categories.performance.score * 100)} (${metrics.join(', ')})`);
        assert.deepEqual(kCategories.flatMap((c) => failing(report, c)), []);
        assert.deepEqual(scores, Object.fromEntries(kCategories.map((c) => [c, 1])));
        // Nothing on the page moves as it loads.
        assert.equal(report.audits['cumulative-layout-shift'].numericValue, 0, 'the page shifts as it loads');
        // Its weight is nothing, but what it checks is a real user's trouble: a
        // control named otherwise than it reads cannot be said by its label.
        const labels = report.audits['label-content-name-mismatch'];
        assert.equal(labels.scoreDisplayMode, 'binary', 'the label-in-name audit found nothing to check');
        assert.equal(labels.score, 1);
    });
}
