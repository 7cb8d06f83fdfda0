// The page's address keeps the pose and the camera, in the engine the run
// drives (engines.mjs) with real input: a hand posed by keys, taps
// and drags comes back from its address after a reload and in another
// browser, to the same picture, angles and floats; a damaged or hostile
// address is refused whole; the address is replaced no more often than the
// browsers allow; and the link control shares, copies or shows it.
//   HANDVIEW_WEB_DIR  the page's folder (build-web/)
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openServedBrowser, closeServedBrowser, launchEngine, caseTest } from './engines.mjs';
import { loadPage, settle, pressKey, drag, press, touches, click, addressReplacements, shownAngles as angles, statusLine as status, centreOf, captureCanvas, canvasRect } from './page_input.mjs';
import { sleep, waitFor, waitForPage, kLoadMs, kPhone, kPageSizes } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;

let served;
before(async () => { served = await openServedBrowser(webDir); });
after(() => closeServedBrowser(served));

const state = (browser) => browser.evaluate('Module.viewerState()');
// The address once the page has replaced it more than `count` times: the
// page writes it at the end of each key and gesture, so after the last one's
// release it holds the state as the input left it.
async function addressAfter(browser, count) {
    await waitFor(async () => (await addressReplacements(browser)) > count, 'the page never replaced its address');
    return browser.evaluate('location.hash');
}

caseTest('address-round-trip', 'a hand posed by keys, taps and drags comes back from its address after a reload and in another browser', async () => {
    const { browser, server } = served;
    await loadPage(browser, server.url, kPhone);
    assert.equal(await browser.evaluate('location.hash'), '', 'an address before anything moved');
    const canvas = await canvasRect(browser);
    for (const key of ['j', 'j', 'k', 'comma', 'L']) await pressKey(browser, key);
    await pressKey(browser, 'o', true);
    await press(browser, await centreOf(browser, '#controls button[data-key="102"]'));  // f: the thumb's base joint up
    // One finger turns the camera (the left button where the driver gives no fingers).
    const turn = [[150, 300], [170, 290], [195, 270]];
    if (browser.can('fingers')) await touches(browser, turn.map((p) => [p]));
    else await drag(browser, 'left', turn.map(([x, y]) => [x - canvas.x, y - canvas.y]));
    await drag(browser, 'right', [[150, 300], [150, 303], [150, 306], [150, 310]]);  // nearer by 10 px of 0.1
    await settle(browser);
    const posed = { state: await state(browser), angles: await angles(browser), picture: await captureCanvas(browser) };
    assert.deepEqual(posed.state.angles, [5, 0, 10, 0, 5, 5, 5, -5]);
    // Each camera value reads back as the very float the viewer keeps. (The
    // release that ends the drag writes it; where the driver loses that
    // release, WebKit's, the address follows the drag's last frame within a
    // quarter second.)
    const cameraOf = (hash) => hash.split('camera=')[1]?.split(',').map((v) => Math.fround(Number(v)));
    await addressAfter(browser, 0);
    const hash = await waitFor(async () => {
        const now = await browser.evaluate('location.hash');
        return String(cameraOf(now)) === String(posed.state.camera.slice(0, 3)) && now;
    }, `the address never held the camera ${posed.state.camera.slice(0, 3)}`, 2000).catch(async (e) => {
        assert.deepEqual(cameraOf(await browser.evaluate('location.hash')), posed.state.camera.slice(0, 3), e.message);
    });
    assert.match(hash, /^#v=1&pose=5,0,10,0,5,5,5,-5&camera=[-0-9.e]+,[-0-9.e]+,[-0-9.e]+$/);
    assert.equal(await browser.evaluate('history.length'), 2, 'the address was pushed, not replaced');
    const same = async (b, what) => {
        assert.deepEqual(await state(b), posed.state, what);
        assert.deepEqual(await angles(b), posed.angles, what);
        assert.ok((await captureCanvas(b)).png.equals(posed.picture.png), `${what}: another picture`);
    };

    // Reloaded: waits for the new page's first frame, not the old one's.
    await browser.evaluate('window.__before = true');
    await browser.reload();
    const reloaded = '!window.__before && !!(window.Module && Module.framesDrawn)';
    await waitForPage(browser, reloaded, 'the reloaded page drew no frame', kLoadMs);
    await settle(browser);
    await same(browser, 'after a reload');

    const other = await launchEngine({ besides: served });
    try {
        await loadPage(other, server.url + hash, kPhone);
        await same(other, 'opened in another browser');
        assert.equal(await other.evaluate('location.hash'), hash, 'the address was rewritten before anything moved');
    } finally {
        await other.close();
    }
});

// Where the page says a line of the picture the canvas shows: inside the page,
// readable (its text whole, at 12 px or more), over no pixel of the canvas
// and no control, name, angle or help line.
const besideFaults = `(() => {
    const faults = [], s = document.getElementById('status');
    if (s.hidden) return ['no line'];
    const r = s.getBoundingClientRect(), c = document.getElementById('canvas').getBoundingClientRect();
    const meets = (a, b) => a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) faults.push('off the page');
    if (meets(r, c)) faults.push('over the canvas');
    for (const e of document.querySelectorAll('#controls button, #controls .spin, #controls .name, #controls .short, #help')) {
        if (e.getClientRects().length && meets(r, e.getBoundingClientRect())) faults.push('over ' + (e.getAttribute('aria-label') || e.textContent));
    }
    if (s.scrollHeight > s.clientHeight || s.scrollWidth > s.clientWidth) faults.push('cut off');
    if (parseFloat(getComputedStyle(s).fontSize) < 12) faults.push('text under 12 px');
    return faults;
})()`;

// The table of damaged and hostile addresses is address_unit_test.mjs's;
// here, what only a browser shows of one of them.
caseTest('address-hostile', 'a hostile address is refused whole: the rest pose, one line, no exception, nothing of it on the page', async () => {
    const { browser, server } = served;
    const thrown = [];
    await browser.watchConsole((line) => { if (line.startsWith('exception: ')) thrown.push(line); });
    await loadPage(browser, server.url);
    const rest = { state: await state(browser), picture: await captureCanvas(browser) };
    const good = 'v=1&pose=5,0,10,0,5,5,-5,-5&camera=6.500001,50,30';
    await loadPage(browser, `${server.url}#v=1&pose=%3Cimg%20src=x%20onerror=window.__pwned=1%3E&camera=1,2,3`);
    assert.deepEqual(await state(browser), rest.state);
    assert.equal(await status(browser), 'This page\'s address could not be read: the hand is at rest.');
    assert.equal(await browser.evaluate('!!window.__pwned || document.querySelectorAll("#controls img, body > img").length > 0'), false,
        'something of the address was put on the page');
    // The picture under the line.
    await browser.evaluate('document.getElementById("status").style.display = "none"');
    assert.ok((await captureCanvas(browser)).png.equals(rest.picture.png), 'not the rest picture');
    await browser.flushConsole();
    assert.deepEqual(thrown, []);
    // At every size, the line is beside the hand, not over it, and over no control.
    const faults = [];
    for (const [width, height] of kPageSizes) {
        await loadPage(browser, `${server.url}#top`, { width, height, phone: width < 1280 });
        assert.match(await status(browser), /^This page's address could not be read/);
        for (const f of await browser.evaluate(besideFaults)) faults.push(`at ${width} x ${height}: ${f}`);
    }
    assert.deepEqual(faults, []);
    // The good one is taken, and says nothing.
    await loadPage(browser, `${server.url}#${good}`);
    assert.deepEqual((await state(browser)).angles, [5, 0, 10, 0, 5, 5, -5, -5]);
    assert.equal(await status(browser), null);
});

caseTest('address-same-tab', 'a fragment changed in the same tab (a link, a typed address, the history) shows its hand, or the refusal line, and the hand that was does not write over it', async () => {
    const { browser, server } = served;
    await loadPage(browser, server.url);
    const rest = await state(browser);
    await pressKey(browser, 'f');
    await settle(browser);
    await addressAfter(browser, 0);
    // A fragment that is not the hand's, as a link to it in the page or a typed address gives it.
    const go = async (how) => {
        const count = await browser.evaluate('__replaced.length');
        await browser.evaluate(how);
        await waitForPage(browser, `document.readyState === 'complete'`, 'the page did not settle');
        await settle(browser);
        await sleep(600);  // past the longest wait of a pending replacement (250 ms)
        return { hash: await browser.evaluate('location.hash'), state: await state(browser), line: await status(browser),
            replaced: (await browser.evaluate('__replaced.length')) - count };
    };
    const other = '#v=1&pose=0,10,0,-15,0,0,20,0&camera=5.5,30,-20';
    let now = await go(`location.hash = ${JSON.stringify(other)}`);
    assert.deepEqual(now.state.angles, [0, 10, 0, -15, 0, 0, 20, 0], 'the linked pose was not shown');
    assert.deepEqual(now.state.camera.slice(0, 3), [5.5, 30, -20], 'the linked camera was not shown');
    assert.deepEqual([now.hash, now.replaced, now.line], [other, 0, null], 'the linked address was written over, or a line said');
    // The next input writes the hand that now is: the linked one, moved.
    await pressKey(browser, 'f');
    await settle(browser);
    assert.match(await addressAfter(browser, 0), /^#v=1&pose=5,10,0,-15,0,0,20,0&camera=5\.5,30,-20$/);
    // An unreadable one: rest, the refusal line, and the address left as it is.
    const unreadable = '#v=1&pose=a,b&camera=1';
    now = await go(`location.hash = ${JSON.stringify(unreadable)}`);
    assert.deepEqual(now.state, rest, 'not at rest after an unreadable address');
    assert.deepEqual([now.hash, now.replaced, now.line], [unreadable, 0, 'This page\'s address could not be read: the hand is at rest.']);
    // Back in the history: the linked hand moved once, and the line gone.
    now = await go('history.back()');
    assert.deepEqual(now.state.angles, [5, 10, 0, -15, 0, 0, 20, 0], 'going back did not show the hand of that address');
    assert.equal(now.line, null, 'the refusal line stayed');
    assert.equal(now.replaced, 0, 'the address gone back to was written over');
    // One that asks for another language: the page loads again in it, with its hand.
    const german = '#v=1&pose=0,10,0,-15,0,0,20,0&camera=5.5,30,-20&lang=de';
    await browser.evaluate(`location.hash = ${JSON.stringify(german)}`);
    await waitForPage(browser, 'document.documentElement.lang === "de" && !!(window.Module && Module.framesDrawn)', 'the page did not load again in German');
    assert.deepEqual((await state(browser)).angles, [0, 10, 0, -15, 0, 0, 20, 0], 'the German page lost the linked pose');
    assert.equal(await browser.evaluate('document.querySelector(".joint .name").textContent'), 'das Grundgelenk des Daumens');
});

caseTest('address-long-drag', 'during a long drag the address is replaced at most every quarter second, and holds the last state at its end', async () => {
    const { browser, server } = served;
    await loadPage(browser, server.url);
    const path = [];
    for (let i = 0; i <= 90; i++) path.push([200 + i, 250 + (i % 7)]);
    const started = Date.now();
    await drag(browser, 'left', path);
    await settle(browser);
    const took = Date.now() - started;
    const hash = await addressAfter(browser, 0);
    const times = await browser.evaluate('__replaced');
    const gaps = times.slice(1).map((t, i) => t - times[i]);
    // The release that ends the drag writes at once; before it, no two within 250 ms.
    assert.ok(gaps.slice(0, -1).every((g) => g >= 245), `replaced ${times.length} times, gaps ${gaps.map(Math.round)} ms`);
    assert.ok(times.length <= Math.ceil(took / 250) + 2, `replaced ${times.length} times in a ${took} ms drag`);
    const camera = (await state(browser)).camera;
    assert.equal(hash.split('camera=')[1].split(',').map((v) => Math.fround(Number(v))).join(), camera.slice(0, 3).join());
    // Idle, it is left alone. Nothing is to come, so no event can say so:
    // the window is past the longest wait of a pending replacement (250 ms).
    const count = times.length;
    await sleep(600);
    assert.equal((await browser.evaluate('__replaced')).length, count);
});

caseTest('link', 'the link control shares the address where the browser can, else copies it and says so, else shows it selected', async () => {
    const { browser, server } = served;
    await browser.allowClipboard(server.url.replace(/\/$/, ''));
    const clickLink = async () => click(browser, await centreOf(browser, '#link'));
    await loadPage(browser, server.url);
    assert.match(await browser.evaluate('document.getElementById("link").getAttribute("aria-label")'), /^Link: /);
    await pressKey(browser, 'k');
    await settle(browser);
    // No share sheet here (a desktop's Chromium on Linux): the clipboard.
    assert.equal(await browser.evaluate('"share" in navigator'), false);
    await clickLink();
    await waitForPage(browser, 'document.getElementById("status").textContent === "Link copied"', 'no "Link copied"');
    assert.deepEqual(await browser.evaluate(besideFaults), [], '"Link copied" is not beside the hand');
    const href = await browser.evaluate('location.href');
    assert.match(href, /#v=1&pose=0,0,0,0,5,0,0,0&camera=7\.5,0,0$/);
    assert.equal(await browser.readClipboard(), href);
    assert.equal(await browser.evaluate('document.activeElement.id || document.activeElement.tagName'), 'canvas', 'the click took the focus');

    // A share sheet (a phone's browser): it gets the address.
    await browser.evaluate(`(navigator.share = (data) => { window.__shared = data; return Promise.resolve(); }, true)`);
    await clickLink();
    await waitForPage(browser, '!!window.__shared', 'nothing shared');
    assert.equal(await browser.evaluate('__shared.url'), href);

    // No clipboard (a page served over plain http from another machine): the address shown, selected.
    await browser.evaluate(`(delete navigator.share, Object.defineProperty(navigator, 'clipboard', { value: undefined }), true)`);
    await clickLink();
    await waitForPage(browser, '!document.getElementById("link-field").hidden', 'no field with the address');
    assert.deepEqual(await browser.evaluate(`(() => { const f = document.getElementById('link-field');
        return [f.value, f.selectionStart, f.selectionEnd, document.activeElement === f]; })()`), [href, 0, href.length, true]);
});
