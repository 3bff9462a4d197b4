#pragma once

#include <QImage>

// The program's icon, drawn at `size` × `size` pixels: a ruled sales notebook with a spiral
// binding, its rows in the main window's green, and a rising sales line over them.
QImage PaintIcon(int size);
