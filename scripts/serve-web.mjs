// Serves the page's folder on 127.0.0.1, its files and nothing else, with
// the types a browser needs (application/wasm for the WebAssembly,
// application/manifest+json for the web app manifest).
//   node scripts/serve-web.mjs DIR [PORT]   (PORT 8080 unless given)
// The web test and benchmark import serveFolder, on a port the system picks.
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// Serves the files of `dir` on 127.0.0.1 at `port` (0: one the system
// picks), and nothing else; `requests` lists every path asked for, and
// close() stops it.
export async function serveFolder(dir, port = 0) {
    const types = {
        '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png',
        '.webmanifest': 'application/manifest+json',
    };
    const requests = [];
    const server = createServer((req, res) => {
        let path;
        try {
            path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        requests.push(path);
        const file = normalize(join(dir, path === '/' ? 'index.html' : path));
        if (!file.startsWith(normalize(dir + '/')) || !types[extname(file)] || !existsSync(file) || !statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        res.writeHead(200, { 'Content-Type': types[extname(file)], 'Cache-Control': 'no-store' });
        res.end(readFileSync(file));
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    // Closing ends the connections the browser keeps open too: then nothing answers on the port.
    const close = () => new Promise((done) => {
        server.close(() => done());
        server.closeAllConnections();
    });
    return { url: `http://127.0.0.1:${server.address().port}/`, requests, close };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, port = '8080'] = process.argv.slice(2);
    if (!dir || !existsSync(join(dir, 'index.html')) || !/^[0-9]+$/.test(port)) {
        console.error('usage: node scripts/serve-web.mjs DIR [PORT] (DIR holding the built page: scripts/build-web.sh)');
        process.exit(2);
    }
    const { url } = await serveFolder(resolve(dir), Number(port));
    console.log(`handview is served on ${url} (Ctrl+C stops it)`);
}
