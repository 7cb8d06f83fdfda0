// Serves the page's folder on 127.0.0.1, its files and nothing else, with
// the types a browser needs (application/wasm for the WebAssembly,
// application/manifest+json for the web app manifest), compressed as static
// hosts do when the browser asks for it (brotli, else gzip; not the PNGs,
// which are compressed already).
//   node scripts/serve-web.mjs DIR [PORT]   (PORT 8080 unless given)
//   node scripts/serve-web.mjs --free PORT  (status 0 when the port is free to serve on)
// A port that cannot be served on is said in one line, with status 2.
// The web tests and the benchmark import serveFolder, on a port the system
// picks, with a route of their own before the files.
import { createServer } from 'node:http';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// Serves the files of `dir` on 127.0.0.1 at `port` (0: one the system
// picks), and nothing else; `requests` lists every path asked for, and
// close() stops it. `isolated` serves them cross-origin isolated (for the
// benchmark: then performance.now() reads to microseconds). `route(path,
// file)`, where a caller gives one, answers first: null leaves the path to
// the folder (`file` is its file there, or null outside it), else
// { status = 200, type, body }; an answer marked `extra` is not the page's
// and is kept out of `requests`.
export async function serveFolder(dir, port = 0, { isolated = false, route = () => null } = {}) {
    const types = {
        '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png',
        '.webmanifest': 'application/manifest+json',
    };
    const requests = [];
    const compressed = new Map();  // "encoding file" -> { size, mtime, body }, made once per file's version
    const server = createServer((req, res) => {
        let path;
        try {
            path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        const resolved = normalize(join(dir, path === '/' ? 'index.html' : path));
        const file = resolved.startsWith(normalize(dir + '/')) ? resolved : null;
        const routed = route(path, file);
        if (!routed?.extra) requests.push(path);
        if (routed) {
            res.writeHead(routed.status ?? 200, routed.type ? { 'Content-Type': routed.type, 'Cache-Control': 'no-store' } : {})
                .end(routed.body);
            return;
        }
        if (!file || !types[extname(file)] || !existsSync(file) || !statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        const headers = { 'Content-Type': types[extname(file)], 'Cache-Control': 'no-store' };
        if (isolated) Object.assign(headers, { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' });
        const encoding = extname(file) === '.png' ? null : chooseEncoding(req.headers['accept-encoding']);
        if (extname(file) !== '.png') headers.Vary = 'Accept-Encoding';
        if (!encoding) {
            res.writeHead(200, headers).end(readFileSync(file));
            return;
        }
        const { size, mtimeMs } = statSync(file), key = `${encoding} ${file}`;
        let made = compressed.get(key);
        if (!made || made.size !== size || made.mtime !== mtimeMs) {
            const body = readFileSync(file);
            made = { size, mtime: mtimeMs, body: encoding === 'br'
                ? brotliCompressSync(body, {
                    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
                })
                : gzipSync(body, { level: 9 }) };
            compressed.set(key, made);
        }
        res.writeHead(200, { ...headers, 'Content-Encoding': encoding }).end(made.body);
    });
    await new Promise((done, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            server.off('error', reject);
            done();
        });
    });
    // Closing ends the connections the browser keeps open too: then nothing answers on the port.
    const close = () => new Promise((done) => {
        server.close(() => done());
        server.closeAllConnections();
    });
    return { url: `http://127.0.0.1:${server.address().port}/`, requests, close };
}

// What Accept-Encoding lets us send: br, else gzip, else nothing (a q of 0 refuses one).
function chooseEncoding(accept = '') {
    const offered = new Map();
    for (const part of accept.split(',')) {
        const [name, ...params] = part.trim().toLowerCase().split(';');
        const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
        offered.set(name, q ? Number(q.slice(2)) : 1);
    }
    const wanted = (name) => (offered.has(name) ? offered.get(name) > 0 : offered.has('*') && offered.get('*') > 0);
    return ['br', 'gzip'].find(wanted) || null;
}

// Why `port` cannot be served on, in a sentence, or null when it can.
async function portTrouble(port) {
    try {
        const probe = createServer();
        await new Promise((done, reject) => {
            probe.once('error', reject);
            probe.listen(port, '127.0.0.1', done);
        });
        await new Promise((done) => probe.close(done));
        return null;
    } catch (e) {
        return listenTrouble(e, port);
    }
}

function listenTrouble(e, port) {
    if (e.code === 'EADDRINUSE') {
        return `port ${port} on 127.0.0.1 is in use by another program: stop it, or give another port (scripts/run-web.sh ${port < 65535 ? port + 1 : 8080})`;
    }
    if (e.code === 'EACCES') return `port ${port} may not be served on by this user (ports below 1024 need root): give another port, such as 8080`;
    return `cannot serve on port ${port} of 127.0.0.1: ${e.message}`;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const args = process.argv.slice(2);
    const isPort = (p) => /^[0-9]+$/.test(p) && Number(p) >= 1 && Number(p) <= 65535;
    if (args[0] === '--free') {
        if (args.length !== 2 || !isPort(args[1])) {
            console.error('usage: node scripts/serve-web.mjs --free PORT');
            process.exit(2);
        }
        const trouble = await portTrouble(Number(args[1]));
        if (trouble) console.error(`handview: ${trouble}`);
        process.exit(trouble ? 2 : 0);
    }
    const [dir, port = '8080'] = args;
    if (!dir || !existsSync(join(dir, 'index.html')) || !isPort(port)) {
        console.error('usage: node scripts/serve-web.mjs DIR [PORT] (DIR holding the built page: scripts/build-web.sh)');
        process.exit(2);
    }
    try {
        const { url } = await serveFolder(resolve(dir), Number(port));
        console.log(`handview is served on ${url} (Ctrl+C stops it)`);
    } catch (e) {
        console.error(`handview: ${listenTrouble(e, Number(port))}`);
        process.exit(2);
    }
}
