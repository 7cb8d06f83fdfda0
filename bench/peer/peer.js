// The web benchmark's peer: the viewer's scene drawn by three.js, as most
// web developers would draw it, to measure the page against. The same
// solids (the unit cube, spheres of radius 1 and 0.5 with 31 x 31
// segments, each geometry built once), the same transforms, one directional
// light along the camera's view with an ambient light (GL's light 0 and its
// light model), Lambert lighting, the same 636 x 512 canvas at the same
// place on a 1280 x 1024 page, and the camera at the viewer's home position.
// window.peerFrames(n) turns one joint 5 degrees in each of n animation
// frames and draws it, and resolves after the last.
import * as THREE from './node_modules/three/build/three.module.min.js';

const kWidth = 636, kHeight = 512;  // the viewer's window on a 1280 x 1024 screen
const canvas = document.getElementById('canvas');
Object.assign(canvas.style, { left: '320px', top: '256px', width: `${kWidth}px`, height: `${kHeight}px` });

THREE.ColorManagement.enabled = false;
const renderer = new THREE.WebGLRenderer({ canvas, antialias: false, alpha: false, depth: true, stencil: false });
renderer.outputColorSpace = THREE.LinearSRGBColorSpace;
renderer.setPixelRatio(1);
renderer.setSize(kWidth, kHeight, false);
renderer.setClearColor(0x000000, 1);

const scene = new THREE.Scene();
// The viewer's home: 7.5 units out along +z (halfway between the clip planes at 3 and 12), 90 degrees high.
const camera = new THREE.PerspectiveCamera(90, kWidth / kHeight, 3, 12);
camera.position.set(0, 0, 7.5);
scene.add(camera);
// GL's light 0 shines along the view from the eye; three.js's diffuse term is divided by pi.
const light = new THREE.DirectionalLight(0xffffff, Math.PI);
light.position.set(0, 0, 1);
light.target.position.set(0, 0, 0);
camera.add(light, light.target);
scene.add(new THREE.AmbientLight(0xffffff, 0.2 * Math.PI));  // the light model's 0.2 ambient
// Both faces of every triangle, as GL draws them by default and the page does
// (from inside a solid its inside shows): the same work as the page's.
const material = new THREE.MeshLambertMaterial({ color: new THREE.Color(0.8, 0.8, 0.8), side: THREE.DoubleSide });
const cube = new THREE.BoxGeometry(1, 1, 1);
const wristBall = new THREE.SphereGeometry(1, 31, 31);
const knuckleBall = new THREE.SphereGeometry(0.5, 31, 31);
const jointAxis = new THREE.Vector3(0, 90, 1).normalize();

// A frame of the model: `parent`'s child moved, turned about z and stretched as given.
function frame(parent, { x = 0, y = 0, z = 0, turnZ = 0, scale = [1, 1, 1] } = {}) {
    const f = new THREE.Object3D();
    f.position.set(x, y, z);
    f.rotation.z = THREE.MathUtils.degToRad(turnZ);
    f.scale.set(...scale);
    parent.add(f);
    return f;
}
const solid = (parent, geometry) => parent.add(new THREE.Mesh(geometry, material));

// A two-joint digit extending along -x from its base joint; its two joints, to turn.
function digit(parent, tipScale) {
    const base = frame(parent);
    solid(base, knuckleBall);
    const proximal = frame(base, { x: -1, scale: [1.5, 1, 1] });
    solid(proximal, cube);
    const tip = frame(proximal, { x: -1 });
    solid(tip, knuckleBall);
    solid(frame(tip, { x: -0.5, scale: [tipScale, 1, 1] }), cube);
    return [base, tip];
}

solid(frame(scene, { y: -4, scale: [2, 4, 1] }), cube);  // pedestal
const wrist = frame(scene, { y: -1 });
solid(wrist, wristBall);
solid(frame(wrist, { y: 2, scale: [3, 2, 1] }), cube);  // palm
const palm = frame(wrist, { y: 2 });
const joints = [
    ...digit(frame(palm, { x: -2 }), 0.5),
    ...digit(frame(palm, { x: -1.2, y: 1.5, turnZ: -90 }), 0.7),
    ...digit(frame(palm, { y: 1.5, turnZ: -90 }), 0.7),
    ...digit(frame(palm, { x: 1.2, y: 1.5, turnZ: -90 }), 0.7),
];
const angles = joints.map(() => 0);

function draw() {
    renderer.render(scene, camera);
}

let turned = 0;
window.peerFrames = (n) => new Promise((done) => {
    const next = () => requestAnimationFrame(() => {
        const j = 4;  // the middle finger's base joint, as the page's k key turns it
        angles[j] = (angles[j] + (turned++ % 2 ? -5 : 5)) % 360;
        joints[j].quaternion.setFromAxisAngle(jointAxis, THREE.MathUtils.degToRad(angles[j]));
        draw();
        window.peerFramesDrawn++;
        if (--n > 0) next();
        else done(true);
    });
    next();
});
window.peerFramesDrawn = 0;
window.peerGl = renderer.getContext();
requestAnimationFrame(() => {
    draw();
    window.peerFramesDrawn = 1;
    window.peerFirstFrameAt = performance.now();
});
