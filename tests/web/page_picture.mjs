// Writes the README's picture of the page: the whole 1280 x 1024 page in
// headless Chromium, at half size, with the fingers bent by real key presses.
//   node tests/web/page_picture.mjs build-web docs/web.png
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { serveFolder } from '../../scripts/serve-web.mjs';
import { launchBrowser } from './browser.mjs';
import { loadPage, pressKey, settle } from './page_input.mjs';

const [dir, out] = process.argv.slice(2);
if (!dir || !out) {
    console.error('usage: node tests/web/page_picture.mjs WEB_DIR OUT.png');
    process.exit(2);
}
const server = await serveFolder(resolve(dir));
const browser = await launchBrowser();
try {
    await loadPage(browser, server.url);
    for (const [key, times] of [['j', 6], ['m', 9], ['k', 8], ['comma', 10], ['l', 10], ['period', 12], ['f', 4], ['d', 6]]) {
        for (let i = 0; i < times; i++) await pressKey(browser, key);
    }
    await settle(browser);
    const { data } = await browser.send('Page.captureScreenshot', {
        format: 'png', clip: { x: 0, y: 0, width: 1280, height: 1024, scale: 0.5 },
    });
    writeFileSync(out, Buffer.from(data, 'base64'));
    console.log(`wrote ${out}`);
} finally {
    try {
        await browser.close();
    } finally {
        server.close();
    }
}
