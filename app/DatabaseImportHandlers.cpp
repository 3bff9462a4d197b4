#include "app/DorudoZivForm.h"

// The database goods table: its browse button and its import.

void TRNF::dbReviewBClick() {}

void TRNF::expDBdxfCBClick() {}
