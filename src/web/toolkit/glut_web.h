// The browser's toolkit, as those beside it see it: GLUT's own calls are
// <GL/glut.h>'s; this is what it offers besides them.
#ifndef HANDVIEW_WEB_GLUT_WEB_H
#define HANDVIEW_WEB_GLUT_WEB_H

struct Solid;

// The solids that glutSolidSphere(radius, slices, stacks) and
// glutSolidCube(size) draw: each made the first time it is asked for, and
// kept for the program's life. No sphere (nullptr) where it draws nothing:
// a sphere is numbered with 16 bits, WebGL's own, so one finer than 65,536
// vertices (255 x 255 and more) is not drawn, nor one of no slices or stacks.
Solid* toolkitSphere(double radius, int slices, int stacks);
Solid& toolkitCube(double size);

#endif
