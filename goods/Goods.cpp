/*
 * Gives the shared goods list static storage, empty at start.
 */
#include "goods/Goods.h"

Goods goods;
