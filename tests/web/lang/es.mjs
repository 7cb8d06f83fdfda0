// What the page says in Spanish, written by hand: the same cases as en.mjs,
// in the same order. The turn and the tip are said tip first (lang/es.js says why).
// `cube(part, [x, y, z], size, tip)` is a solid of the hand in eye space
// (the eye at the origin, looking along -z; the near plane at 3, the far at 12).
import { cube } from '../solids.mjs';

export default {
    views: [
        [[7.5, 0, 0], 'La mano vista de frente, con los dedos hacia arriba, a 7,5 unidades, como al principio; ni girada ni inclinada.'],
        [[7.5, 20, 36], 'La mano vista de frente y desde abajo, un poco desde el lado del dedo exterior, con los dedos hacia arriba, ladeada hacia la derecha, a 7,5 unidades, como al principio; inclinada 36° hacia el fondo y girada 20° en sentido horario.'],
        [[7.5, 45, 60], 'La mano vista desde abajo, desde el lado del dedo exterior y de frente, tumbada, con los dedos hacia la derecha, a 7,5 unidades, como al principio; inclinada 60° hacia el fondo y girada 45° en sentido horario.'],
        [[7.5, -90, -90], 'La mano vista desde el lado del dedo exterior, tumbada, con los dedos hacia la izquierda, a 7,5 unidades, como al principio; inclinada 90° hacia ti y girada 90° en sentido antihorario.'],
        [[7.5, 0, -180], 'La mano vista desde atrás, con los dedos hacia abajo, a 7,5 unidades, como al principio; inclinada media vuelta y sin girar.'],
        [[7.5, 0, -90], 'La mano vista desde arriba, con los dedos hacia ti, a 7,5 unidades, como al principio; inclinada 90° hacia ti y sin girar.'],
        [[5.5, 180, 0], 'La mano vista de frente, con los dedos hacia abajo, a 5,5 unidades, más cerca que al principio (7,5); sin inclinar y girada media vuelta.'],
        [[1, 0, 15], 'La mano vista de frente, un poco desde abajo, con los dedos hacia arriba, a 1 unidad, más cerca que al principio (7,5); inclinada 15° hacia el fondo y sin girar.'],
        [[9.25, 0, 0], 'La mano vista de frente, con los dedos hacia arriba, a 9,25 unidades, más lejos que al principio (7,5); ni girada ni inclinada.'],
        [[-2.5, 30, 0], 'El ojo está en el centro de la mano o lo ha rebasado (2,5 unidades más allá), de espaldas a ella.'],
    ],
    pictures: [
        [[cube('palm', [0, 0, -7.5]), cube('wrist', [0, -1, -7.5])], 'Toda la mano está dentro de la imagen.'],
        [[cube('palm', [0, 0, -13])], 'Ninguna parte de la mano está dentro de la imagen.'],
        [[cube('palm', [0, 0, -3.2])], 'Solo una parte de la mano está dentro de la imagen: la imagen atraviesa la palma.'],
        [[cube('pedestal', [0, 0, -3.2]), cube('thumb', [-0.5, 0, -3.2])], 'Solo una parte de la mano está dentro de la imagen: la imagen atraviesa el pedestal y el pulgar.'],
        [[cube('wrist', [0, 0, -11.8]), cube('finger1', [0, 1, -11.8]), cube('finger3', [1, 1, -11.8])],
            'Solo una parte de la mano está dentro de la imagen: su límite más lejano deja fuera la parte trasera de la muñeca, del dedo junto al pulgar y del dedo exterior.'],
        [[cube('palm', [7.5, 0, -7.5])], 'Solo una parte de la mano está dentro de la imagen: la palma se sale por el borde.'],
        [[cube('palm', [7.5, 0, -7.5]), cube('finger2', [-7.5, 0, -7.5])], 'Solo una parte de la mano está dentro de la imagen: la palma y el dedo corazón se salen por el borde.'],
        [[cube('palm', [0, 0, -7.5]), cube('thumb', [0, 0, -7.5]), cube('thumb', [-30, 0, -7.5], 1, true)], 'Solo una parte de la mano está dentro de la imagen: la punta del pulgar queda fuera de la imagen.'],
        [[cube('palm', [0, 0, -7.5]), cube('pedestal', [0, -40, -7.5]),
            ...['finger1', 'finger2', 'finger3'].flatMap((f, i) => [cube(f, [i - 1, 2, -7.5]), cube(f, [i - 1, 40, -7.5], 1, true)])],
        'Solo una parte de la mano está dentro de la imagen: el pedestal y las puntas de los tres dedos quedan fuera de la imagen.'],
        [[cube('palm', [0, 0, -3.2]), cube('wrist', [7.5, 0, -7.5]), cube('pedestal', [0, -40, -7.5]), cube('thumb', [40, 0, -7.5]), cube('finger1', [0, 0, -7.5])],
            'Solo una parte de la mano está dentro de la imagen: la imagen atraviesa la palma; la muñeca se sale por el borde; el pedestal y el pulgar quedan fuera de la imagen.'],
    ],
    joints: [
        ['thumbBase', 5, 'La articulación de la base del pulgar: 5°, doblada hacia la palma.'],
        ['finger1Tip', -5, 'La articulación media del dedo junto al pulgar: -5°, doblada hacia atrás.'],
        ['finger2Tip', 180, 'La articulación media del dedo corazón: 180°, girada media vuelta.'],
        ['finger3Base', 0, 'La articulación de la base del dedo exterior: 0°, recta.'],
        ['thumbTip', 270, 'La articulación media del pulgar: 270°, doblada 90° hacia atrás.'],
        ['finger2Base', -355, 'La articulación de la base del dedo corazón: -355°, doblada 5° hacia la palma.'],
    ],
    poses: [
        [[0, 0, 0, 0, 0, 0, 0, 0], 'Todas las articulaciones están rectas: cada dedo sale estirado de la palma.'],
        [[10, 0, 0, 0, 0, 0, 0, 0], 'Doblada: la articulación de la base del pulgar (10°, doblada hacia la palma); las demás articulaciones están rectas.'],
        [[0, 0, 5, -5, 0, 0, 0, 0], 'Dobladas: la articulación de la base del dedo junto al pulgar (5°, doblada hacia la palma) y la articulación media del dedo junto al pulgar (-5°, doblada hacia atrás); las demás articulaciones están rectas.'],
    ],
    // The controls and the key help's first rows: [message, its values, the text].
    controls: [
        ['joint.raise', { joint: ['joints', 'finger1Tip'] }, 'subir la articulación media del dedo junto al pulgar'],
        ['joint.lower', { joint: ['joints', 'thumbBase'] }, 'bajar la articulación de la base del pulgar'],
        ['drawn.leave', { frame: ['frames', 'palmFrame'] }, 'Sin apilar ni desapilar el sistema de referencia de la palma'],
        ['drawn.matrixTitle', { frame: ['frames', 'thumbFirst'] }, 'La matriz modelo-vista con la que dibuja la primera falange del pulgar'],
        ['keys.while', {}, 'Cuando la imagen tiene el foco (haz clic en ella, tócala o pulsa Tab hasta llegar a ella; un marco azul lo indica):'],
    ],
};
