// Writes docs/web.md's pictures of the page, with the fingers bent by real key
// presses: the whole 1280 x 1024 page in headless Chromium at half size, or
// with --phone the whole page on a phone (390 x 844, touch), at full size.
//   node tests/web/page_picture.mjs build-web docs/web.png
//   node tests/web/page_picture.mjs build-web docs/web-phone.png --phone
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { launch } from './chromium.mjs';
import { servePage } from './driver.mjs';
import { loadPage, pressKey, settle } from './page_input.mjs';

const [dir, out, option] = process.argv.slice(2);
if (!dir || !out || (option !== undefined && option !== '--phone')) {
    console.error('usage: node tests/web/page_picture.mjs WEB_DIR OUT.png [--phone]');
    process.exit(2);
}
const browser = await launch();
const server = await servePage(browser, resolve(dir));
try {
    const phone = option === '--phone';
    const [width, height, scale] = phone ? [390, 844, 1] : [1280, 1024, 0.5];
    await loadPage(browser, server.url, { width, height, phone });
    for (const [key, times] of [['j', 6], ['m', 9], ['k', 8], ['comma', 10], ['l', 10], ['period', 12], ['f', 4], ['d', 6]]) {
        for (let i = 0; i < times; i++) await pressKey(browser, key);
    }
    await settle(browser);
    writeFileSync(out, await browser.screenshot({ x: 0, y: 0, width, height }, scale));
    console.log(`wrote ${out}`);
} finally {
    try {
        await browser.close();
    } finally {
        server.close();
    }
}
