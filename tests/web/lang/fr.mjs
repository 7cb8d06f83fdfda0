// What the page says in French, written by hand: the same cases as en.mjs,
// in the same order. A no-break space (\u00A0) comes before a colon, a
// narrow one (\u202F) before a semicolon.
import { cube } from '../solids.mjs';

export default {
    views: [
        [[7.5, 0, 0], 'La main vue de face, à l’endroit, à 7,5 unités, comme au départ\u202F; ni tournée ni basculée.'],
        [[7.5, 20, 36], 'La main vue de face et d’en bas, un peu du côté du doigt extérieur, à l’endroit, penchée vers la droite, à 7,5 unités, comme au départ\u202F; tournée de 20° dans le sens horaire et basculée de 36° vers le fond.'],
        [[7.5, 45, 60], 'La main vue d’en bas, du côté du doigt extérieur et de face, couchée, les doigts vers la droite, à 7,5 unités, comme au départ\u202F; tournée de 45° dans le sens horaire et basculée de 60° vers le fond.'],
        [[7.5, -90, -90], 'La main vue du côté du doigt extérieur, couchée, les doigts vers la gauche, à 7,5 unités, comme au départ\u202F; tournée de 90° dans le sens antihoraire et basculée de 90° vers vous.'],
        [[7.5, 0, -180], 'La main vue de dos, à l’envers, à 7,5 unités, comme au départ\u202F; non tournée et basculée d’un demi-tour.'],
        [[7.5, 0, -90], 'La main vue d’en haut, les doigts pointant vers vous, à 7,5 unités, comme au départ\u202F; non tournée et basculée de 90° vers vous.'],
        [[5.5, 180, 0], 'La main vue de face, à l’envers, à 5,5 unités, plus près qu’au départ (7,5)\u202F; tournée d’un demi-tour et non basculée.'],
        [[1, 0, 15], 'La main vue de face, un peu d’en bas, à l’endroit, à 1 unité, plus près qu’au départ (7,5)\u202F; non tournée et basculée de 15° vers le fond.'],
        [[9.25, 0, 0], 'La main vue de face, à l’endroit, à 9,25 unités, plus loin qu’au départ (7,5)\u202F; ni tournée ni basculée.'],
        [[-2.5, 30, 0], 'L’œil a atteint ou dépassé le centre de la main (de 2,5 unités) et lui tourne le dos.'],
    ],
    pictures: [
        [[cube('palm', [0, 0, -7.5]), cube('wrist', [0, -1, -7.5])], 'Toute la main est dans l’image.'],
        [[cube('palm', [0, 0, -13])], 'Aucune partie de la main n’est dans l’image.'],
        [[cube('palm', [0, 0, -3.2])], 'Une partie de la main est dans l’image\u00A0: l’image passe à travers la paume.'],
        [[cube('pedestal', [0, 0, -3.2]), cube('thumb', [-0.5, 0, -3.2])], 'Une partie de la main est dans l’image\u00A0: l’image passe à travers le socle et le pouce.'],
        [[cube('wrist', [0, 0, -11.8]), cube('finger1', [0, 1, -11.8]), cube('finger3', [1, 1, -11.8])],
            'Une partie de la main est dans l’image\u00A0: la limite lointaine de l’image coupe l’arrière du poignet, du doigt voisin du pouce et du doigt extérieur.'],
        [[cube('palm', [7.5, 0, -7.5])], 'Une partie de la main est dans l’image\u00A0: la paume dépasse du cadre.'],
        [[cube('palm', [7.5, 0, -7.5]), cube('finger2', [-7.5, 0, -7.5])], 'Une partie de la main est dans l’image\u00A0: la paume et le majeur dépassent du cadre.'],
        [[cube('palm', [0, 0, -7.5]), cube('thumb', [0, 0, -7.5]), cube('thumb', [-30, 0, -7.5], 1, true)], 'Une partie de la main est dans l’image\u00A0: le bout du pouce est hors de l’image.'],
        [[cube('palm', [0, 0, -7.5]), cube('pedestal', [0, -40, -7.5]),
            ...['finger1', 'finger2', 'finger3'].flatMap((f, i) => [cube(f, [i - 1, 2, -7.5]), cube(f, [i - 1, 40, -7.5], 1, true)])],
        'Une partie de la main est dans l’image\u00A0: le socle et les bouts des doigts sont hors de l’image.'],
        [[cube('palm', [0, 0, -3.2]), cube('wrist', [7.5, 0, -7.5]), cube('pedestal', [0, -40, -7.5]), cube('thumb', [40, 0, -7.5]), cube('finger1', [0, 0, -7.5])],
            'Une partie de la main est dans l’image\u00A0: l’image passe à travers la paume\u202F; le poignet dépasse du cadre\u202F; le socle et le pouce sont hors de l’image.'],
    ],
    joints: [
        ['thumbBase', 5, 'L’articulation à la base du pouce\u00A0: 5°, pliée vers la paume.'],
        ['finger1Tip', -5, 'L’articulation médiane du doigt voisin du pouce\u00A0: -5°, pliée en arrière.'],
        ['finger2Tip', 180, 'L’articulation médiane du majeur\u00A0: 180°, tournée d’un demi-tour.'],
        ['finger3Base', 0, 'L’articulation à la base du doigt extérieur\u00A0: 0°, tendue.'],
        ['thumbTip', 270, 'L’articulation médiane du pouce\u00A0: 270°, pliée de 90° en arrière.'],
        ['finger2Base', -355, 'L’articulation à la base du majeur\u00A0: -355°, pliée de 5° vers la paume.'],
    ],
    poses: [
        [[0, 0, 0, 0, 0, 0, 0, 0], 'Toutes les articulations sont tendues\u00A0: chaque doigt dans le prolongement de la paume.'],
        [[10, 0, 0, 0, 0, 0, 0, 0], 'Articulation pliée\u00A0: l’articulation à la base du pouce à 10°, pliée vers la paume\u202F; toutes les autres sont tendues.'],
        [[0, 0, 5, -5, 0, 0, 0, 0], 'Articulations pliées\u00A0: l’articulation à la base du doigt voisin du pouce à 5°, pliée vers la paume et l’articulation médiane du doigt voisin du pouce à -5°, pliée en arrière\u202F; toutes les autres sont tendues.'],
    ],
    // The controls and the key help's first rows: [message, its values, the text].
    controls: [
        ['joint.raise', { joint: ['joints', 'finger1Tip'] }, 'lever l’articulation médiane du doigt voisin du pouce'],
        ['joint.lower', { joint: ['joints', 'thumbBase'] }, 'baisser l’articulation à la base du pouce'],
        ['drawn.leave', { frame: ['frames', 'palmFrame'] }, 'Sans empiler ni dépiler le repère de la paume'],
        ['drawn.matrixTitle', { frame: ['frames', 'thumbFirst'] }, 'La matrice modèle-vue dans laquelle dessine la première phalange du pouce'],
        ['keys.while', {}, 'Tant que l’image a le focus (cliquez dessus, touchez-la ou atteignez-la avec Tab\u202F; un cadre bleu l’indique)\u00A0:'],
    ],
};
