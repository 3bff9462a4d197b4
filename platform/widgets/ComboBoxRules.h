#pragma once

#include <QStringList>

class QComboBox;

// Combo boxes as the class library had them, where Qt differs.

// After the user edited an editable combo box's text: the item that text names is selected,
// or none (index -1). The edited text stays, where Qt would replace it by the item's.
void SelectItemNamedByText(QComboBox& combo);

// Replaces the items; the text in the edit part stays and no item is selected (Qt's clear()
// empties the text, and adding to an empty list selects the first item).
void ReplaceItems(QComboBox& combo, const QStringList& items);
