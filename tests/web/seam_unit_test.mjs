// The names shared across the WebAssembly boundary, held to the table at
// the head of the bridge (src/web/bridge/bridge.js), with no build: every
// entry point the viewer's C++ exports and every one the JavaScript calls is
// in it, every Module name the page, the bridge, the toolkit, the tests and
// the benchmark set or read is in it, no name in it is one the sources no
// longer have, no name crosses as a string (Module['name']), which no
// reader or tool can follow to where it is set, and each of the page's
// hooks is the one the bridge calls, by the same name on both sides.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const top = fileURLToPath(new URL('../..', import.meta.url));
const filesUnder = (dir, pattern) => readdirSync(join(top, dir), { recursive: true })
    .filter((f) => pattern.test(f) && !f.includes('node_modules')).map((f) => join(top, dir, f));
const read = (file) => readFileSync(file, 'utf8');
const withoutComments = (text) => text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');

const bridge = read(join(top, 'src/web/bridge/bridge.js'));
// The comment at its head.
const table = bridge.slice(0, bridge.search(/^[^/]/m));
const named = [...table.matchAll(/\bModule\.(\w+)|\b(_(?:web|glut)\w+)/g)].map((m) => m[1] || m[2]);
const inTable = new Set(named);
const webCpp = filesUnder('src/web', /\.cpp$/);
const webJs = filesUnder('src/web', /\.js$/);
const watchers = [...filesUnder('tests/web', /\.m?js$/), ...filesUnder('bench', /\.mjs$/)];

test('every entry point the viewer exports to JavaScript, and every one JavaScript calls, is in the table', () => {
    const exported = webCpp.flatMap((f) => [...read(f).matchAll(/EMSCRIPTEN_KEEPALIVE[^(]*?\b(web\w+)\s*\(/g)].map((m) => `_${m[1]}`));
    assert.ok(exported.length >= 30, `only ${exported.length} entry points found: the pattern no longer matches the sources`);
    const called = [...webJs, ...watchers].flatMap((f) => [...withoutComments(read(f)).matchAll(/\b(_web\w+)/g)]
        .map((m) => [m[1], relative(top, f)]));
    for (const name of exported) assert.ok(inTable.has(name), `${name}, exported by the viewer, is not in the bridge's table`);
    for (const [name, file] of called) {
        assert.ok(exported.includes(name), `${file} calls ${name}, which the viewer does not export`);
        assert.ok(inTable.has(name), `${file} calls ${name}, which is not in the bridge's table`);
    }
});

test('every Module name set or read across the boundary is in the table, and none crosses as a string', () => {
    for (const file of [...webJs, ...watchers]) {
        const code = withoutComments(read(file));
        const where = relative(top, file);
        assert.doesNotMatch(code, /\bModule\[['"`]/, `${where} names a Module entry by a string`);
        for (const [, name] of code.matchAll(/\bModule\.(\w+)/g)) {
            assert.ok(inTable.has(name), `${where} uses Module.${name}, which is not in the bridge's table`);
        }
    }
});

test('every name in the table is one the sources still have', () => {
    const code = [...webCpp, ...webJs, ...watchers, join(top, 'src/web/page/page.js')].map((f) => withoutComments(read(f))).join('\n');
    assert.ok(named.length >= 40, `only ${named.length} names found in the table`);
    for (const name of named) {
        const bare = name.replace(/^_/, '');
        assert.ok(new RegExp(`\\b_?${bare}\\b`).test(code), `the table names ${name}, which no source has`);
    }
});

// The hooks the table says the page sets (its section "set by the page"):
// each set by page.js on its Module, each called by the bridge by that
// name, and no other hook set by the page.
test('each of the page\'s hooks is set by the page and called by the bridge, by the same name', () => {
    const section = table.slice(table.indexOf('set by the page'), table.indexOf('set here, for the page'));
    const hooks = [...section.matchAll(/\bModule\.(on\w+)/g)].map((m) => m[1]);
    assert.ok(hooks.length >= 6, `only ${hooks.length} hooks found in the table's section of the page's`);
    const page = withoutComments(read(join(top, 'src/web/page/page.js')));
    const start = page.indexOf('window.Module = {');
    assert.ok(start >= 0, 'page.js sets no Module');
    const set = [...page.slice(start, page.indexOf('\n};', start)).matchAll(/^ {4}(on\w+)\s*[(:]/gm)].map((m) => m[1]);
    const called = new Set([...withoutComments(bridge).matchAll(/\bModule\.(on\w+)\(/g)].map((m) => m[1]));
    for (const hook of hooks) {
        assert.ok(set.includes(hook), `the table's hook ${hook} is not set by page.js`);
        assert.ok(called.has(hook), `the table's hook ${hook} is never called by the bridge`);
    }
    for (const hook of set) assert.ok(hooks.includes(hook), `page.js sets ${hook}, which is no hook of the table's (the bridge calls none by that name)`);
});
