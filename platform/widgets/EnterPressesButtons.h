#pragma once

class QWidget;

// Enter and the keypad's Enter on a focused push button of `window` press it, as Space does,
// without making any button a default button: Enter anywhere else keeps its own meaning. Acts on
// the buttons the window holds when this is called.
void EnterPressesButtons(QWidget& window);
