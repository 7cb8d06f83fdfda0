// ESLint's flat config for all of the project's JavaScript: the page, the
// web toolkit and bridge, the web tests (and their observer script), the benchmark and the scripts, and
// the service worker as the build writes it (its template does not parse).
// The rules: ESLint's recommended set, which finds what is wrong rather than
// what is a matter of taste (a name used but never defined, or defined and
// never used, an unreachable line, a duplicate key), and on top of it:
//   eqeqeq         == and != convert their operands behind the reader's back;
//   no-implicit-globals  a page script's top-level names are the whole page's;
//   no-shadow      a name that hides an outer one reads as that one;
//   no-throw-literal  a thrown string has no stack (the toolkit's 'unwind'
//                  is emscripten's own signal, and says so);
//   no-var, prefer-const  let and const, block-scoped, and const where a
//                  name is never assigned again: the page's JavaScript
//                  in the tests' style;
//   prefer-arrow-callback, object-shorthand, arrow-body-style  a callback
//                  as an arrow (an expression where it gives one), an
//                  object's function as a method (but in the toolkit's
//                  library, see below);
//   indent, max-len  .editorconfig's layout in every file: four spaces a
//                  level (a case at its switch's level), and 120 columns,
//                  but a line of text (a string, a template, a pattern),
//                  which runs on whole rather than cut.
// Each file is read as what it is: an ES module or a classic script, for
// the browser, a service worker or Node, and an emscripten library sees the
// runtime's names it is linked with.
import { readFileSync } from 'node:fs';
import js from '@eslint/js';
import globals from 'globals';

// The viewer's entry points and the toolkit's, as the bridge's table (the
// comment at the head of bridge.js) names them: globals of the runtime that
// the toolkit and the bridge are linked into.
const bridge = readFileSync(new URL('../../src/web/bridge/bridge.js', import.meta.url), 'utf8');
const entryPoints = Object.fromEntries([...bridge.slice(0, bridge.search(/^[^/]/m)).matchAll(/\b_(?:web|glut)\w+/g)]
    .map((m) => [m[0], 'readonly']));

const strict = {
    eqeqeq: 'error',
    'no-implicit-globals': 'error',
    'no-shadow': 'error',
    'no-throw-literal': 'error',
    'no-var': 'error',
    'prefer-const': 'error',
    'prefer-arrow-callback': ['error', { allowNamedFunctions: true }],
    'object-shorthand': ['error', 'always', { avoidQuotes: true }],
    'arrow-body-style': ['error', 'as-needed'],
    indent: ['error', 4, { SwitchCase: 0 }],
    'max-len': ['error', { code: 120, ignoreUrls: true, ignoreStrings: true, ignoreTemplateLiterals: true, ignoreRegExpLiterals: true }],
};

export default [
    js.configs.recommended,
    { rules: strict },
    {
        // The page's own modules, in a browser, with the viewer's Module.
        files: ['src/web/page/*.js'],
        languageOptions: { sourceType: 'module', globals: { ...globals.browser, Module: 'readonly' } },
    },
    {
        // The service worker, as the build writes it.
        // A worker's top-level names are its own: no page shares them.
        files: ['**/sw.js'],
        languageOptions: { sourceType: 'script', globals: globals.serviceworker },
        rules: { 'no-implicit-globals': 'off' },
    },
    {
        // The toolkit, an emscripten library: merged into the runtime at the
        // link, where these names are the runtime's and the program's.
        files: ['src/web/toolkit/glut_web.js'],
        languageOptions: {
            sourceType: 'script',
            globals: {
                ...globals.browser, ...entryPoints, mergeInto: 'readonly', LibraryManager: 'readonly', Module: 'readonly',
                HV: 'readonly', GL: 'readonly', err: 'readonly', UTF8ToString: 'readonly', _exit: 'readonly',
            },
        },
        // GLUT's calls keep GLUT's parameters, used or not; a caught error may
        // go unread. Its entries stay `name: function (...) {...}`: Debian 12's
        // emscripten (3.1.6) finds a library's entries by that form, and reads
        // neither a method nor an arrow as one.
        rules: { 'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }], 'object-shorthand': ['error', 'never'] },
    },
    {
        // The bridge's JavaScript side, run after the runtime (--post-js): the
        // runtime's names and the entry points.
        files: ['src/web/bridge/bridge.js'],
        languageOptions: {
            sourceType: 'script',
            globals: {
                ...globals.browser, ...entryPoints, Module: 'writable', UTF8ToString: 'readonly', calledRun: 'readonly',
                HEAPF32: 'readonly', HEAPF64: 'readonly', HEAP32: 'readonly', HEAPU32: 'readonly', HEAPU16: 'readonly',
            },
        },
    },
    {
        // The benchmark's peer page, a module in a browser.
        files: ['bench/peer/peer.js'],
        languageOptions: { sourceType: 'module', globals: globals.browser },
    },
    {
        // The test server's observer, a classic script in the page under test.
        files: ['tests/web/observer.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
    },
    {
        // The tests, the benchmark and the scripts, on Node.
        files: ['tests/**/*.mjs', 'bench/*.mjs', 'scripts/*.mjs'],
        languageOptions: { sourceType: 'module', globals: globals.node },
    },
];
