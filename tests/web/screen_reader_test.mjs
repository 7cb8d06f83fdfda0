// The page heard with Orca, the screen reader Debian ships (orca.mjs), in
// its default settings and browse mode, in the engine the run drives
// (engines.mjs), with real keys through XTest: what a blind person hears at
// the load, on each focus and after each change, and in the key help.
// Each step waits until Orca has been quiet (orca.mjs), never a fixed time.
//   HANDVIEW_WEB_DIR as for page_test.mjs
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openServedBrowser, closeServedBrowser, caseTest, engine } from './engines.mjs';
import { startOrca, listener, press } from './orca.mjs';
import { waitFor, waitForPage, kLoadMs } from './helpers.mjs';

const webDir = process.env.HANDVIEW_WEB_DIR;

// One Orca and one browser for the file, and the page loaded once, as a
// person opens it: the rows follow one another on it, in their order (the
// journey's end, and its start again, last).
let orca, heard, server, browser;
before(async () => {
    orca = await startOrca();
    console.log(`# Orca ${orca.version}, in ${engine}`);
    heard = listener(orca);
    ({ server, browser } = await openServedBrowser(webDir, { accessible: true }));
});
after(async () => {
    await closeServedBrowser({ server, browser });
    await orca?.close();
});

// A real key, then what Orca says until it falls quiet. Orca 48, in a
// browser without 'address-bar-quiet' (Firefox), takes any text that changes
// after an Up or Down for the key's doing and says it, the address bar's among them: after a joint's change, the page's
// new address or the part of it that changed ("-5"), left out here (the
// rows say so): words with no space that the address holds.
async function step(key) {
    const mark = heard.mark();
    press(orca, key);
    await heard.waitQuiet(20000, mark);
    const said = heard.said(mark);
    if (browser.can('address-bar-quiet') || orca.major < 48) return said;
    const address = await browser.evaluate('location.pathname + location.hash');
    const fromAddress = (s) => !/\s/.test(s) && address.includes(s);
    if (said.some(fromAddress)) console.log(`# ${key}: the address said as well, left out: ${JSON.stringify(said.filter(fromAddress))}`);
    return said.filter((s) => !fromAddress(s));
}

// A row's steps, each said in the test's output and kept in `log`.
function logged() {
    const log = [];
    const go = async (key) => {
        const said = await step(key);
        log.push([key, said]);
        console.log(`# ${key}: ${JSON.stringify(said)}`);
        return said;
    };
    return { log, go };
}

// The page loaded afresh (the address `hash`, or a path and its fragment) as a person loads it, its
// address typed into the browser's own address bar; Orca quiet after it,
// having said the picture's name (`name`; null: having said the load
// finished): what it said.
async function load(hash = '', name = 'a jointed mechanical hand') {
    await heard.waitQuiet();
    press(orca, 'ctrl+l');
    await heard.waitQuiet();
    execFileSync('xdotool', ['type', '--delay', '20', server.url + hash], { env: orca.env });
    await heard.waitQuiet();
    const mark = heard.mark();
    press(orca, 'Return');
    await waitForPage(browser, '!!(window.Module && Module.framesDrawn)', 'the page did not start', kLoadMs);
    const heardLoad = (s) => (name === null ? s.startsWith('Finished loading') : s.includes(name));
    await waitFor(() => heard.said(mark).some(heardLoad), `Orca did not say ${name === null ? 'the load' : 'the picture\'s name'} at the load`, 15000)
        .catch((e) => { throw new Error(`${e.message}: it said ${JSON.stringify(heard.said(mark))}`); });
    await heard.waitQuiet();
    return heard.said(mark);
}

const focused = () => browser.evaluate('document.activeElement.id || document.activeElement.getAttribute("aria-label") || document.activeElement.tagName');

// Said exactly once among `said`: an utterance that includes `text`.
function once(said, text, what) {
    const found = said.filter((s) => s.includes(text));
    assert.equal(found.length, 1, `${what}: "${text}" said ${found.length} times in ${JSON.stringify(said)}`);
}

// Orca reads a loaded page on by itself where nothing in it has the focus,
// as nothing has here until the person gives it: the picture said once
// among the page's text, by its name and what it shows, or by its name
// alone where Orca reads before the viewer runs (the two race).
caseTest('orca-load', 'Orca at the load: the picture said once by its name, and nothing of the start', async () => {
    const said = await load();
    console.log('# the load:', JSON.stringify(said));
    assert.equal(await focused(), 'BODY', 'the page gave something the focus at the load');
    // Said before the viewer runs, it is the picture's name alone; Orca 48
    // then says the name again as it changes to what the picture shows.
    const picture = said.filter((s) => s.startsWith('a jointed mechanical hand'));
    const renamed = orca.major >= 48 && picture.length === 2 && picture[0] === 'a jointed mechanical hand' &&
        picture[1].startsWith('a jointed mechanical hand: The hand seen from');
    assert.ok(picture.length === 1 || renamed, `the load said the picture ${picture.length} times: ${JSON.stringify(said)}`);
    assert.ok(!said.some((s) => s.includes('starting')), `the load said the start: ${JSON.stringify(said)}`);
});

caseTest('orca-key-help', 'Orca in the key help: named as it opens, read from its start as a table, and back on the Keys button as it closes, nothing more said', async () => {
    const { log, go } = logged();
    try {
        // A change said first (the camera turned and back, with its buttons),
        // which closing the key help must not say again.
        for (let i = 0; i < 40 && !/^→: /.test(await focused()); i++) await go('Tab');
        await go('space');
        for (let i = 0; i < 40 && !/^Home: /.test(await focused()); i++) await go('Tab');
        once(await go('space'), 'as at the start; neither turned nor tipped', 'the camera back home');
        for (let i = 0; i < 40 && (await focused()) !== 'keys'; i++) await go('shift+Tab');
        assert.equal(await focused(), 'keys');
        let said = await go('Return');
        assert.equal(await focused(), 'help-again', 'the focus is not at the key help\'s start');
        // Named as it opens: Orca 43 says "Keys dialog" (where the browser
        // lets it: see the row), Orca 48 the dialog's name and then all its
        // text, as it says any dialog the focus enters. Then the focused
        // first words, and never its Close button.
        if (browser.can('dialog-named') || orca.major >= 48) {
            assert.match(said[0] ?? '', /^Keys( dialog$| Drag, or the arrow buttons)/, `the key help opened unnamed: ${JSON.stringify(said)}`);
        }
        assert.ok(said.some((s) => /^Drag, or the arrow buttons, to turn/.test(s)), `the key help's start: ${JSON.stringify(said)}`);
        assert.ok(!said.some((s) => /^Close\b/.test(s)), `the key help opened on its Close button: ${JSON.stringify(said)}`);
        // Read on with Orca's Down arrow: the keys as a table of two columns, a row at a time.
        let read = [];
        for (let i = 0; i < 6; i++) read = read.concat(await go('Down'));
        once(read, 'table with 25 rows 2 columns', 'reading the key help');
        once(read, 'raise the thumb\'s base joint', 'reading the key help');
        assert.ok(read.some((s) => /^f or F\b/.test(s)), `the table's first row: ${JSON.stringify(read)}`);
        // Closed: the focus back on the Keys button, said, and nothing else of the page.
        said = await go('Escape');
        assert.equal(await focused(), 'keys', 'the focus did not go back to the Keys button');
        once(said, 'Keys: the list of every key', 'the key help closed');
        assert.ok(!said.some((s) => /°|spin button|a jointed mechanical hand|The hand seen from/.test(s)), `closing the key help read the page: ${JSON.stringify(said)}`);
    } finally {
        console.log('# the key help:', JSON.stringify(log));
        // Closed whatever failed, so that the journey after it starts on the page.
        await browser.evaluate('document.getElementById("key-help").open && document.getElementById("key-help").close()');
    }
});

caseTest('orca-drawn', 'Orca in the view of how it is drawn: the button said with its name, the tree\'s first line said as it opens, Down to the next line said in its words, its buttons, and Close back on the button', async () => {
    const { log, go } = logged();
    try {
        for (let i = 0; i < 40 && (await focused()) !== 'drawn-open'; i++) await go('Tab');
        assert.equal(await focused(), 'drawn-open');
        assert.ok(log.at(-1)[1].some((s) => s.includes('GL: how it is drawn')), `the view's button unnamed: ${JSON.stringify(log.at(-1))}`);
        let said = await go('Return');
        assert.equal(await focused(), 'drawn-node-0', 'the focus is not on the tree\'s first line');
        assert.ok(said.some((s) => s.includes('the camera: moved 7.5 along')), `the first line unsaid: ${JSON.stringify(said)}`);
        // Down moves in the tree (Orca passes the arrows to a tree), and says the line it comes to.
        said = await go('Down');
        assert.equal(await focused(), 'drawn-node-1', 'Down did not move to the next line');
        once(said, 'the pedestal: moved 4 along', 'Down in the tree');
        // On to its buttons, and closed with Close: back on the GL button, said.
        said = await go('Tab');
        assert.equal(await focused(), 'drawn-leave');
        assert.ok(said.some((s) => s.includes('Without the push and pop of the pedestal')), `the experiment's button: ${JSON.stringify(said)}`);
        await go('Tab');
        assert.equal(await focused(), 'drawn-close');
        said = await go('Return');
        assert.equal(await focused(), 'drawn-open', 'the focus did not go back to the view\'s button');
        assert.ok(said.some((s) => s.includes('GL: how it is drawn')), `back on the button, unsaid: ${JSON.stringify(said)}`);
    } finally {
        console.log('# the view of how it is drawn:', JSON.stringify(log));
        await browser.evaluate('document.getElementById("drawn").hidden || document.getElementById("drawn-close").click()');
    }
});

caseTest('orca-journey', 'Orca in its default mode: each focus said with its name and value, a joint and the camera changed and each change said once, the picture\'s keys, a lost release, the end and "Start again"', async () => {
    const { log, go } = logged();
    // Tab goes on from where Orca's reading left off, not always from the
    // picture: to the first joint, then back onto the picture and off it again.
    for (let i = 0; i < 40 && (await focused()) !== 'the thumb\'s base joint'; i++) await go('Tab');
    let said = await go('shift+Tab');
    assert.equal(await focused(), 'canvas', `Shift+Tab from the first joint: ${JSON.stringify(said)}`);
    once(said, 'a jointed mechanical hand', 'Shift+Tab onto the picture');
    once(said, 'All of the hand is in the picture.', 'Shift+Tab onto the picture');
    // Onto the thumb's base joint, which Orca passes its arrows to by itself.
    said = await go('Tab');
    once(said, 'the thumb\'s base joint', 'Tab to the first joint');
    once(said, '0°, straight', 'Tab to the first joint');
    said = await go('Up');
    assert.deepEqual(said, ['5°, bent toward the palm'], 'Up on the thumb\'s base joint');
    assert.deepEqual(await browser.evaluate('Module.viewerState().angles'), [5, 0, 0, 0, 0, 0, 0, 0]);
    // The next joint to the same value: said too (Orca says no value equal to the last it said).
    said = await go('Tab');
    once(said, 'the thumb\'s middle joint', 'Tab to the second joint');
    said = await go('Up');
    assert.deepEqual(said, ['5°, bent toward the palm'], 'Up on the thumb\'s middle joint');
    said = await go('Down');
    assert.deepEqual(said, ['0°, straight'], 'Down on the thumb\'s middle joint');
    said = await go('Down');
    assert.deepEqual(said, ['-5°, bent back'], 'Down again');
    // Its larger steps and its ends, each said once, and back to −5°.
    for (const [key, value] of [['Page_Up', '25°, bent toward the palm'], ['Home', '0°, straight'], ['End', '90°, bent toward the palm'],
        ['Home', '0°, straight'], ['Down', '-5°, bent back']]) {
        said = await go(key);
        assert.deepEqual(said, [value], `${key} on the thumb's middle joint`);
    }
    // A camera button, pressed with Space in browse mode: the view said once.
    for (let i = 0; i < 40 && !/^→: /.test(await focused()); i++) await go('Tab');
    said = await go('space');
    assert.deepEqual(said, ['The hand seen from the front, upright, leaning to the right, 7.5 units away, as at the start; turned 15° clockwise and not tipped. All of the hand is in the picture.'],
        'Space on the camera\'s turn button');
    // Back to the picture: its name and what it shows now, the pose among it.
    while ((await focused()) !== 'the thumb\'s base joint') await go('shift+Tab');
    said = await go('shift+Tab');
    assert.equal(await focused(), 'canvas');
    once(said, 'a jointed mechanical hand', 'the focus on the picture');
    once(said, 'leaning to the right', 'the focus on the picture');
    once(said, 'the thumb\'s base joint 5°, bent toward the palm', 'the focus on the picture');
    // Its keys, once Orca is in focus mode (Orca+A): a joint's letter, said once.
    said = await go('Insert+a');
    once(said, 'Focus mode', 'Orca+A');
    said = await go('k');
    assert.deepEqual(said, ['The middle finger\'s base joint: 5°, bent toward the palm.'], 'k in focus mode');
    // A press whose release never comes (a screen reader, the browser or the
    // system may take it; here the X server sends the press alone, with its
    // repeat off): the joint moves, its words come all the same once its
    // release is taken as lost, and the words go on after it.
    execFileSync('xset', ['r', 'off'], { env: orca.env });
    try {
        const mark = heard.mark();
        execFileSync('xdotool', ['keydown', 'k'], { env: orca.env });
        await waitFor(() => heard.said(mark).length, 'nothing was said after a press whose release was lost', 10000);
        await heard.waitQuiet();
        said = heard.said(mark);
        log.push(['k, its release lost', said]);
        assert.deepEqual(said, ['The middle finger\'s base joint: 10°, bent toward the palm.'], 'a press whose release was lost');
        said = await go('l');
        assert.deepEqual(said, ['The outer finger\'s base joint: 5°, bent toward the palm.'], 'a key after the lost release');
    } finally {
        execFileSync('xdotool', ['keyup', 'k'], { env: orca.env });
        execFileSync('xset', ['r', 'on'], { env: orca.env });
    }
    // Escape: the end said in plain words, and the focus on "Start again" said.
    const ending = await browser.evaluate('Module.viewerState()');
    said = await go('Escape');
    assert.equal(await focused(), 'start-again');
    once(said, 'Start again', 'the end');
    once(said, 'handview has ended.', 'the end');
    assert.ok(!said.some((s) => /status/.test(s)), `the end said a status: ${JSON.stringify(said)}`);
    // Return on it, in browse mode: the page again, the pose and the camera
    // kept, its load said; nothing has the focus, and one Tab gives the
    // picture, said as it now is.
    const mark = heard.mark();
    press(orca, 'Return');
    await waitForPage(browser, '!!(window.Module && Module.framesDrawn)', 'the page did not start again', kLoadMs);
    await waitFor(() => heard.said(mark).some((s) => s.startsWith('Finished loading')), 'Orca did not say the load after the start again', 15000)
        .catch((e) => { throw new Error(`${e.message}: it said ${JSON.stringify(heard.said(mark))}`); });
    await heard.waitQuiet();
    said = heard.said(mark);
    log.push(['Return on "Start again"', said]);
    assert.deepEqual(await browser.evaluate('Module.viewerState()'), ending, 'starting again lost the pose or the camera');
    assert.ok(!said.some((s) => s.includes('starting')), `the start again said the start: ${JSON.stringify(said)}`);
    for (let i = 0; i < 40 && (await focused()) !== 'canvas'; i++) said = await go('Tab');
    once(said, 'a jointed mechanical hand: The hand seen from the front, upright, leaning to the right', 'Tab onto the picture after the start again');
    console.log('# the whole journey:', JSON.stringify(log));
});

// The address bar and back, with real keys, as a person goes there from the
// picture: F6, the address with another fragment typed and Return (the
// same page: the hand takes the new pose), then Ctrl+L and Escape until the
// browser gives the page the focus back (Chromium after two, Firefox after
// three), and once more.
caseTest('orca-address-bar', 'Orca through the address bar and back: a fragment typed there poses the hand and leaves the picture without the focus, so that Ctrl+L is the browser\'s after it, and Escape there never ends the viewer', async () => {
    const { log, go } = logged();
    for (let i = 0; i < 40 && (await focused()) !== 'canvas'; i++) await go('Tab');
    assert.equal(await focused(), 'canvas');
    const angles = () => browser.evaluate('Module.viewerState().angles');
    const pose = [30, 5, 0, -5, 0, 0, -5, 15];
    await go('F6');
    execFileSync('xdotool', ['type', '--delay', '20', `${server.url}#v=1&pose=${pose.join(',')}&camera=7.5,0,0`], { env: orca.env });
    await heard.waitQuiet();
    await go('Return');
    await waitFor(async () => JSON.stringify(await angles()) === JSON.stringify(pose), 'the typed fragment did not pose the hand');
    assert.notEqual(await focused(), 'canvas', 'the picture had the focus again after the address bar');
    // The browser's Ctrl+L, and Escape there as many times as a person presses it to be sure.
    await go('ctrl+l');
    for (let i = 0; i < 4; i++) await go('Escape');
    assert.deepEqual(await angles(), pose, 'a key meant for the address bar moved the hand');
    assert.equal(await browser.evaluate('document.getElementById("ended").hidden'), true, 'Escape in the address bar ended the viewer');
    // Back on the picture, as the journey left it for the next row: F6 until
    // the page has the keys (Firefox's address bar keeps them through Escape), then Tab.
    for (let i = 0; i < 3 && !(await browser.evaluate('document.hasFocus()')); i++) await go('F6');
    for (let i = 0; i < 40 && (await focused()) !== 'canvas'; i++) await go('Tab');
    console.log('# through the address bar:', JSON.stringify(log));
});

// In German (the address asks for it, the page loads again in it): the
// picture's words and a joint's change said in German. Orca 43 asks
// speech-dispatcher for the language of its own settings, whatever the
// document's lang: its German is read with its own voice (the languages it
// asked for are in the test's output).
caseTest('orca-german', 'Orca on the page in German: the picture said by its German name as the focus comes to it, and a joint\'s change said in German, once', async () => {
    const { log, go } = logged();
    // The picture has the focus (the journey's end), and takes Ctrl+L as its
    // joint's key: F6 takes the focus to the address bar first, as a person would.
    press(orca, 'F6');
    const mark = heard.mark();
    // By its file's name: an address that differs only in its fragment would
    // not be loaded afresh. (Chromium says its offer to translate the page
    // from German as it loads, and Orca 43 then reads nothing on.)
    const said = await load('index.html#v=1&pose=0,0,0,0,0,0,0,0&camera=7.5,0,0&lang=de', null);
    log.push(['the load in German', said]);
    assert.equal(await browser.evaluate('document.documentElement.lang'), 'de');
    let onPicture = [];
    for (let i = 0; i < 40 && (await focused()) !== 'canvas'; i++) onPicture = await go('Tab');
    once(onPicture, 'eine mechanische Hand mit Gelenken: Die Hand von vorn gesehen, aufrecht, 7,5 Einheiten entfernt, wie zu Beginn; weder gedreht noch gekippt. Die ganze Hand ist im Bild.', 'the picture in German');
    // Its keys once Orca is in focus mode (Orca+A), as on the journey.
    await go('Insert+a');
    const changed = await go('f');
    once(changed, 'Das Grundgelenk des Daumens: 5°, zur Handfläche gebeugt.', 'a joint\'s change in German');
    assert.ok(!changed.some((s) => /thumb|joint/.test(s)), `English said after a change in German: ${JSON.stringify(changed)}`);
    console.log(`# the languages Orca ${orca.version} asked speech-dispatcher for: ${JSON.stringify(heard.languages(mark))}`);
});
