/*
 * Finds a member by its exact name and, failing that, compares the names of all members in order
 * without regard to case.
 */
#include "spreadsheet/files/GsfChildren.h"

#include <QString>
#include <string>

namespace sheetfiles {

GsfPtr<GsfInput> ChildInAnyCase(GsfInfile* folder, std::string_view name) {
    // The C function needs a closing zero, which a string_view does not promise.
    const std::string exact(name);
    if (GsfPtr<GsfInput> child{gsf_infile_child_by_name(folder, exact.c_str())}) return child;
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const int count = gsf_infile_num_children(folder);
    for (int i = 0; i < count; ++i) {
        const char* child = gsf_infile_name_by_index(folder, i);
        if (child && QString::fromUtf8(child).compare(wanted, Qt::CaseInsensitive) == 0) {
            return GsfPtr<GsfInput>(gsf_infile_child_by_index(folder, i));
        }
    }
    return nullptr;
}

}  // namespace sheetfiles
