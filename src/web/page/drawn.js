// How it is drawn: for people who learn GL, the transform hierarchy that
// draws the picture, from the calls themselves. The web layer records the
// last frame's calls as the viewer makes them (Module.drawnCalls(): each
// call's name, its values, the stack's depth and the modelview matrix as it
// is made); this view shows them as the tree they make, each pushed frame a
// node (the bridge gives their ids, Module.frameIds(), the catalogue their names) with its calls in order
// and its solids as leaves, a rotation about the joint axis being the joint
// whose frame the viewer's joint table names. Nothing is worked out here: every value and
// matrix shown is the one the viewer passed or GL held. The chosen node's
// solids are tinted in the picture, and one experiment draws the frame as if
// its push and pop were left out. The tree is a WAI-ARIA tree: the arrows
// move through it, Right and Left open and close a frame, Home and End go
// to its first and last line; choosing a line (the focus, a click or a tap)
// is what selects it. Escape closes the view.

import { message, word, number } from './catalogue.js';
import { panelButton } from './buttons.js';
import { jointName } from './words.js';

const view = {
    open: false,
    nodes: [],        // the tree, in the order drawn: {frame, name, depth, calls, first, last, parent, children}
    chosen: 0,        // the node chosen
    collapsed: new Set(),  // the frames closed, by their number
    leftOut: false,   // the chosen frame drawn without its push and pop
    joints: [],       // the joints' words, in the table's order
    calls: null,      // the last frame's calls, as Module.drawnCalls() gives them
    record: null,     // the same as the bridge's record (Module.drawnRecord), to find what the next frame changes
    resized: false,   // the page resized since the reshape's calls were shown
    owners: [],       // each of the frame's calls' node, by the call's index
    leaving: 0,       // the timer that takes the closed view out of the page
};

// A number as a reader reads it: at most four decimals, no "-0".
export function shown(value) {
    const rounded = Math.round(value * 10000) / 10000;
    return (Object.is(rounded, -0) ? 0 : rounded).toString().replace(/^-/, '\u2212');
}

// A number in words, as the language writes it, to four decimals ("−" for minus).
const said = (value) => number(value, 4).replace(/^-/, '\u2212');
const triple = (args) => message('vector', { x: said(args[0]), y: said(args[1]), z: said(args[2]) });

// GL's names for the values the viewer passes as names, by call (a glClear's
// bits joined as C writes them).
const kEnums = {
    glEnable: { 2896: 'GL_LIGHTING', 2929: 'GL_DEPTH_TEST', 16384: 'GL_LIGHT0' },
    glMatrixMode: { 5888: 'GL_MODELVIEW', 5889: 'GL_PROJECTION' },
};
const kClearBits = [[16384, 'GL_COLOR_BUFFER_BIT'], [256, 'GL_DEPTH_BUFFER_BIT'], [1024, 'GL_STENCIL_BUFFER_BIT']];

// A call as C would write it: its name and its values.
function callText(call) {
    const names = kEnums[call.name] || {};
    const value = (v) => {
        if (call.name !== 'glClear') return names[v] ?? shown(v);
        const bits = kClearBits.filter(([bit]) => v & bit);
        return bits.length && bits.reduce((left, [bit]) => left & ~bit, v) === 0 ? bits.map(([, name]) => name).join(' | ') : shown(v);
    };
    return `${call.name}(${call.args.map(value).join(', ')})`;
}
const kAxes = ['x', 'y', 'z'];

// One call in words, as a screen reader says it and the tree shows it;
// `joint` the joint's words a rotation about the joint axis turns, or null.
function callWords(call, joint) {
    const [a, b, c, d] = call.args;
    switch (call.name) {
    case 'glTranslatef': {
        const moved = call.args.map((v, i) => [v, i]).filter(([v]) => v !== 0);
        if (moved.length === 1) return message('call.moved', { n: said(Math.abs(moved[0][0])), axis: `${moved[0][0] < 0 ? '\u2212' : '+'}${kAxes[moved[0][1]]}` });
        return message('call.movedBy', { vector: triple(call.args) });
    }
    case 'glRotatef':
        if (joint) return message('call.jointTurned', { joint, angle: message('degrees', { n: said(a) }), vector: triple([b, c, d]) });
        return message('call.turned', { angle: message('degrees', { n: said(a) }), vector: triple([b, c, d]) });
    case 'glScalef':
        return message('call.scaled', { vector: triple(call.args) });
    case 'glutSolidCube':
        return message('call.cube', { size: said(a) });
    case 'glutSolidSphere':
        return message('call.sphere', { radius: said(a), slices: said(b), stacks: said(c) });
    default:
        return callText(call);
    }
}

// The frame's calls as the tree they make: a node for each push (`ids` its
// frame's id, by the order pushed), its own calls (those made at its depth
// while it is the innermost), its solids (first to last, in the order
// drawn) and its child frames; a turn about `axis` in a joint's frame (of
// `joints`, the joint table) is that joint's.
function buildTree(calls, ids, joints, axis) {
    const nodes = [];
    const open = [];
    let solids = 0;
    calls.forEach((call, i) => {
        if (call.name === 'glPushMatrix') {
            const id = ids[nodes.length];
            const name = id ? word('frames', id) : { name: message('drawn.unnamed', { n: nodes.length + 1 }), alone: true };
            const node = { frame: nodes.length, name, depth: open.length, push: i, pop: -1, calls: [], solids: [],
                first: solids, last: solids - 1, parent: open.at(-1) ?? null, children: [] };
            if (node.parent !== null) nodes[node.parent].children.push(node.frame);
            nodes.push(node);
            open.push(node.frame);
            return;
        }
        if (call.name === 'glPopMatrix') {
            const node = nodes[open.pop()];
            if (node) {
                node.pop = i;
                node.last = solids - 1;
            }
            return;
        }
        const inner = nodes[open.at(-1)];
        if (!inner) return;
        const entry = { call: i, joint: null };
        if (call.name === 'glRotatef' && call.args.slice(1).every((v, k) => v === axis[k])) {
            const joint = joints.findIndex((j) => j.frame === ids[inner.frame]);
            if (joint >= 0) entry.joint = joint;
        }
        if (call.name.startsWith('glutSolid')) {
            entry.solid = solids++;
            inner.solids.push(entry);
        }
        inner.calls.push(entry);
    });
    return nodes;
}

// What a node says: its name, then its own calls in words.
function nodeWords(node, calls) {
    // Its first move is from its parent's origin (the palm's frame's, for
    // the thumb); the camera's frame, the root, is the world the eye sees.
    const parent = view.nodes[node.parent];
    const own = node.calls.filter((e) => e.solid === undefined).map((e, i) => {
        const words = callWords(calls[e.call], view.joints[e.joint]);
        return i === 0 && calls[e.call].name === 'glTranslatef' && parent && parent.parent !== null ? message('drawn.from', { call: words, frame: parent.name }) : words;
    });
    const draws = node.solids.map((e) => message('drawn.draws', { solid: callWords(calls[e.call]) }));
    const all = [...own, ...draws];
    return all.length ? message('drawn.node', { frame: node.name, calls: all.join(message('clauses.between')) }) : message('drawn.nothing', { frame: node.name });
}

export function makeDrawnButton() {
    const button = panelButton('drawn-open', message('drawn.shown'), message('drawn.does'), () => { (view.open ? closeView : openView)(); });
    button.setAttribute('aria-expanded', 'false');
    button.setAttribute('aria-controls', 'drawn');
    document.getElementById('drawn-close').addEventListener('click', closeView);
    // Escape closes it, as it closes a dialog.
    document.getElementById('drawn').addEventListener('keydown', (e) => {
        if (e.key !== 'Escape' || e.altKey || e.ctrlKey || e.metaKey) return;
        e.preventDefault();
        closeView();
    });
    document.getElementById('drawn-leave').addEventListener('click', () => { leaveOut(!view.leftOut); });
    view.joints = Module.joints().map((j) => jointName(j.id));
    const tree = document.getElementById('drawn-tree');
    tree.addEventListener('keydown', treeKey);
    tree.addEventListener('click', (e) => {
        const item = e.target.closest('[role="treeitem"]');
        if (item) choose(Number(item.dataset.frame), true);
    });
    return button;
}

function openView() {
    view.open = true;
    clearTimeout(view.leaving);
    document.getElementById('drawn').classList.remove('leaving');
    document.getElementById('drawn').hidden = false;
    document.getElementById('drawn-open').setAttribute('aria-expanded', 'true');
    placeDrawn();
    Module.keepCalls(true);
    refresh(true);
    // The focus goes to the tree, on the line chosen (the camera's, at first).
    // The view is a landmark of its own after the page's main, not beside the
    // controls in it: there, Chromium told the screen reader that the
    // controls (the focused button among them) were taken out as the view
    // came in, and Orca 48 moved its focus to the tree's line on its own,
    // silently, and then said nothing of the focus's coming there.
    choose(view.chosen, true);
}

function closeView() {
    if (!view.open) return;
    const inView = document.getElementById('drawn').contains(document.activeElement);
    leaveOut(false);
    Module.tintSolids(0, -1);
    Module.keepCalls(false);
    view.open = false;
    const button = document.getElementById('drawn-open');
    button.setAttribute('aria-expanded', 'false');
    placeDrawn();
    // The focus goes back to the button that opened it, as from a dialog,
    // before the view goes: it never falls to the page's body between, and
    // a screen reader says the button it comes to. The view is out of sight
    // and out of reach at once, and leaves the page a moment later: Orca 48
    // in Firefox, told in the same moment of the focus's move and of the
    // view's going (the focus's last place in it), put its focus on the
    // button silently and then said nothing of the move.
    if (inView) button.focus();
    const section = document.getElementById('drawn');
    section.classList.add('leaving');
    clearTimeout(view.leaving);
    view.leaving = setTimeout(() => {
        section.classList.remove('leaving');
        if (!view.open) section.hidden = true;
    }, inView ? kLeaveMs : 0);
}
const kLeaveMs = 300;

// The smallest space beside the canvas that the view is placed in.
const kBesideWidth = 300, kBesideHeight = 240;  // CSS pixels

// The view in the largest space the controls leave free beside the picture
// (`free`, as the layout last handed them), where one holds it. Where none
// does (a phone, a small window), the picture goes to the page's top, or to
// its left on a page wider than tall, and the view takes the rest, each
// half of the page: the picture stays in sight while a line is chosen, and
// the view scrolls up and down in itself. The controls wait behind it,
// inert, until it is closed.
let freeSpaces = [];
export function placeDrawn(free = freeSpaces) {
    freeSpaces = free;
    view.resized = true;
    const html = document.documentElement, section = document.getElementById('drawn');
    html.classList.remove('drawn-aside');
    document.getElementById('controls').inert = false;
    if (!view.open) return;
    const best = html.classList.contains('scrolls') ? null : free.filter((s) => s.w >= kBesideWidth && s.h >= kBesideHeight)
        .reduce((a, s) => (a === null || s.w * s.h > a.w * a.h ? s : a), null);
    if (best) {
        Object.assign(section.style, { left: best.x + 'px', top: best.y + 'px', width: best.w + 'px', height: best.h + 'px' });
        return;
    }
    window.scrollTo(0, 0);
    const c = document.getElementById('canvas').getBoundingClientRect(), W = window.innerWidth, H = window.innerHeight;
    const below = H >= W;  // lines of text want the width
    html.style.setProperty('--aside-x', (below ? 0 : -c.left) + 'px');
    html.style.setProperty('--aside-y', (below ? -c.top : 0) + 'px');
    html.classList.add('drawn-aside');
    Object.assign(section.style, below ?
        { left: '0px', top: c.height + 'px', width: W + 'px', height: H - c.height + 'px' } :
        { left: c.width + 'px', top: '0px', width: W - c.width + 'px', height: H + 'px' });
    document.getElementById('controls').inert = true;
}

// After every frame, while the view is open: every value follows the
// viewer's, at most ten times a second. The view is read, not watched as
// the picture is; a drag or a held key makes a frame every display frame,
// and the view's lines need not be written again each time. The last
// frame's values are always shown: a frame within the pause is followed
// at its end, in an animation frame of its own (the page's lines are
// written as the picture's are, before the browser draws, and a key's
// frame that comes meanwhile waits for nothing more).
const kFollowMs = 100;
const follow = { at: -Infinity, timer: 0, pending: false };
export function drawnFrame() {
    if (!view.open) return;
    const since = performance.now() - follow.at;
    if (since >= kFollowMs) {
        followNow();
    } else if (!follow.pending) {
        follow.pending = true;
        follow.timer = setTimeout(() => {
            requestAnimationFrame(() => { if (view.open && follow.pending) followNow(); });
        }, kFollowMs - since);
    }
}

function followNow() {
    clearTimeout(follow.timer);
    follow.pending = false;
    follow.at = performance.now();
    refresh(false);
}

// Which of the frame's calls changed since the last frame: null where the
// calls themselves differ (the tree is made anew), else the indices whose
// values or depth did (a joint turned, the experiment on). A joint's turn
// changes a call or two, and only those lines are written again.
function changedCalls(before, now) {
    if (!before || !now.sameCalls(before)) return null;
    const changed = [];
    for (let i = 0; i < now.count; i++) {
        if (!now.sameValues(before, i)) changed.push(i);
    }
    return changed;
}

// The record read after a frame: the frame's calls, and the reshape's where
// the page has been resized since (layOut calls placeDrawn) or the view
// opens. A frame's calls are kept from the view's opening on: until one has
// been drawn since, and as it opens, the frame as the state now stands.
function refresh(rebuild) {
    let record = rebuild ? null : Module.drawnRecord('frame');
    if (!record?.count) record = Module.drawnRecord('now');
    const changed = rebuild ? null : changedCalls(view.record, record);
    view.record = record;
    if (rebuild || view.resized || !view.calls) {
        view.resized = false;
        fillCalls('drawn-reshape', Module.drawnCalls(['reshape']).reshape, new Set());
    }
    if (changed === null) {
        view.calls = record.calls();
        view.nodes = buildTree(view.calls, Module.frameIds(), Module.joints(), Module.jointAxis);
        makeTree();
        markChosen();
        showCalls();
    } else if (changed.length) {
        const lines = document.getElementById('drawn-calls').children;
        changed.forEach((i) => {
            view.calls[i] = record.call(i);
            showCall(lines[i], view.calls[i]);
        });
        new Set(changed.map((i) => view.owners[i])).forEach((frame) => {
            if (frame !== undefined) setText(document.getElementById(`drawn-node-${frame}`).querySelector('.words'), nodeWords(view.nodes[frame], view.calls));
        });
    }
    showMatrix();
}

function makeTree() {
    const tree = document.getElementById('drawn-tree');
    tree.textContent = '';
    // Each call's node: the one whose line says it.
    view.owners = [];
    view.nodes.forEach((node) => { node.calls.forEach((e) => { view.owners[e.call] = node.frame; }); });
    const lists = [tree];
    view.nodes.forEach((node) => {
        const item = document.createElement('li');
        item.id = `drawn-node-${node.frame}`;
        item.setAttribute('role', 'treeitem');
        item.setAttribute('aria-level', String(node.depth + 1));
        item.dataset.frame = String(node.frame);
        item.tabIndex = -1;
        const words = document.createElement('span');
        words.className = 'words';
        words.textContent = nodeWords(node, view.calls);
        item.append(words);
        if (node.children.length) {
            item.setAttribute('aria-expanded', String(!view.collapsed.has(node.frame)));
            const group = document.createElement('ul');
            group.setAttribute('role', 'group');
            item.append(group);
        }
        const parent = node.parent === null ? tree : document.getElementById(`drawn-node-${node.parent}`).querySelector('ul');
        parent.append(item);
        lists.push(item);
    });
}

// The lines a person can reach: every node whose frames above are open.
function visibleNodes() {
    return view.nodes.filter((node) => {
        for (let p = node.parent; p !== null; p = view.nodes[p].parent) if (view.collapsed.has(p)) return false;
        return true;
    });
}

function choose(frame, focus) {
    const node = view.nodes[frame] || view.nodes[0];
    if (!node) return;
    view.chosen = node.frame;
    // What the chosen line shows is the last frame's, however lately the view followed.
    if (view.record) followNow();
    markChosen();
    if (focus) document.getElementById(`drawn-node-${node.frame}`).focus();
    Module.tintSolids(node.first, node.last);
    if (view.leftOut) Module.leaveOutPair(node.frame);
    document.getElementById('drawn-leave').textContent = message('drawn.leave', { frame: node.name });
    showCalls();
    showMatrix();
}

// The chosen line selected, and the one the tree's Tab stop is on.
function markChosen() {
    document.querySelectorAll('#drawn-tree [role="treeitem"]').forEach((item) => {
        const chosen = Number(item.dataset.frame) === view.chosen;
        item.setAttribute('aria-selected', String(chosen));
        item.tabIndex = chosen ? 0 : -1;
    });
}

function treeKey(e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const shownNodes = visibleNodes(), node = view.nodes[view.chosen];
    const at = shownNodes.indexOf(node);
    const go = (n) => { if (n) choose(n.frame, true); };
    switch (e.key) {
    case 'ArrowDown': go(shownNodes[at + 1]); break;
    case 'ArrowUp': go(shownNodes[at - 1]); break;
    case 'Home': go(shownNodes[0]); break;
    case 'End': go(shownNodes.at(-1)); break;
    case 'ArrowRight':
        if (node.children.length && view.collapsed.has(node.frame)) toggle(node, false);
        else if (node.children.length) go(view.nodes[node.children[0]]);
        break;
    case 'ArrowLeft':
        if (node.children.length && !view.collapsed.has(node.frame)) toggle(node, true);
        else if (node.parent !== null) go(view.nodes[node.parent]);
        break;
    default:
        return;
    }
    e.preventDefault();
}

function toggle(node, close) {
    if (close) view.collapsed.add(node.frame);
    else view.collapsed.delete(node.frame);
    document.getElementById(`drawn-node-${node.frame}`).setAttribute('aria-expanded', String(!close));
}

// The frame drawn without the chosen node's push and pop, or as it is.
function leaveOut(on) {
    view.leftOut = on;
    Module.leaveOutPair(on ? view.chosen : -1);
    document.getElementById('drawn-leave').setAttribute('aria-pressed', String(on));
    document.getElementById('drawn-leaving').hidden = !on;
}

// One frame's calls in order, indented by the stack's depth, the chosen
// node's lines marked; the reshape's calls apart.
function showCalls() {
    if (!view.calls) return;
    const node = view.nodes[view.chosen];
    fillCalls('drawn-calls', view.calls, new Set(node ? [node.push, node.pop, ...node.calls.map((e) => e.call)] : []));
}

function fillCalls(id, calls, marked) {
    const list = document.getElementById(id);
    while (list.children.length > calls.length) list.lastChild.remove();
    while (list.children.length < calls.length) list.append(document.createElement('li'));
    calls.forEach((call, i) => {
        showCall(list.children[i], call);
        list.children[i].classList.toggle('own', marked.has(i));
    });
}

// A call's line: as C writes it, indented by the stack's depth (a pop as its push).
function showCall(line, call) {
    setText(line, callText(call));
    const depth = String(call.name === 'glPopMatrix' ? call.depth - 1 : call.depth);
    if (line.style.getPropertyValue('--depth') !== depth) line.style.setProperty('--depth', depth);
}

// The chosen node's model-view matrix where it draws (after its own calls,
// as GL holds it), and its parent's as it pushed it: its own calls are what
// lies between.
function showMatrix() {
    const node = view.nodes[view.chosen];
    if (!node || !view.record) return;
    const drawsAt = node.calls.find((e) => e.solid !== undefined)?.call ??
        (node.children.length ? view.nodes[node.children[0]].push : node.pop);
    table('drawn-matrix', view.record.modelview(drawsAt));
    table('drawn-parent', view.record.modelview(node.push));
    setText(document.getElementById('drawn-matrix-title'), message('drawn.matrixTitle', { frame: node.name }));
}

// A 4 x 4 matrix of 16 numbers in GL's column-major order, shown in rows.
function table(id, m) {
    const body = document.querySelector(`#${id} tbody`);
    if (!body.rows.length) {
        for (let r = 0; r < 4; r++) body.insertRow().append(...[0, 1, 2, 3].map(() => document.createElement('td')));
    }
    // Written again only where the matrix changed since it was last shown.
    if (shownMatrices.get(id)?.every((v, i) => Object.is(v, m[i]))) return;
    shownMatrices.set(id, m.slice());
    for (let r = 0; r < 4; r++) for (let c = 0; c < 4; c++) setText(body.rows[r].cells[c], shown(m[4 * c + r]));
}
const shownMatrices = new Map();

// Text changed only where it differs: the view follows every frame, and
// most of what it shows stays as it was.
function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
}
