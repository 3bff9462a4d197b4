#include "spreadsheet/files/CompoundStreams.h"

#include <QString>

namespace sheetfiles {

GsfPtr<GsfInput> CompoundStream(GsfInfile* container, std::string_view name) {
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const int count = gsf_infile_num_children(container);
    for (int i = 0; i < count; ++i) {
        const char* child = gsf_infile_name_by_index(container, i);
        if (child && QString::fromUtf8(child).compare(wanted, Qt::CaseInsensitive) == 0) {
            return GsfPtr<GsfInput>(gsf_infile_child_by_index(container, i));
        }
    }
    return nullptr;
}

GsfPtr<GsfInput> WorkbookStream(GsfInfile* container) {
    GsfPtr<GsfInput> stream = CompoundStream(container, "Workbook");
    return stream ? std::move(stream) : CompoundStream(container, "Book");
}

}  // namespace sheetfiles
