/*
 * Finds its way between the parts of an Office Open XML package. ReadRelationships() reads the
 * links of one part and turns their targets into member names with ResolvePartName(), ready for
 * reading from the package; FindRelationship() then picks one by kind, and ContentTypeOf() tells
 * what a member is. Nothing is cached, so each call reads and parses its XML member again.
 */
#include "spreadsheet/files/PackageParts.h"

#include <QString>

#include "spreadsheet/files/XmlReading.h"

namespace sheetfiles {

namespace {

// Keeps the slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", a part at
// the top level gives "".
std::string folderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string utf8(QStringView text) {
    return text.toString().toStdString();
}

}  // namespace

// From "xl/worksheets/sheet1.xml", the target "../drawings/drawing1.xml" becomes
// "xl/drawings/drawing1.xml". A target with a leading slash counts from the package's root
// instead.
std::string ResolvePartName(std::string_view sourcePart, std::string_view target) {
    std::string path = target.starts_with('/') ? std::string(target.substr(1))
                                               : folderOf(sourcePart) + std::string(target);
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." above the root is dropped, so the result stays a name within the package.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string name;
    for (const std::string& part : parts) {
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

std::vector<PartRelationship> ReadRelationships(ZipPackage& package, std::string_view sourcePart) {
    const std::size_t slash = sourcePart.rfind('/');
    const std::string file(slash == std::string_view::npos ? sourcePart
                                                           : sourcePart.substr(slash + 1));
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels"; for an empty source part,
    // "_rels/.rels".
    const std::string relsName = folderOf(sourcePart) + "_rels/" + file + ".rels";
    std::vector<PartRelationship> relationships;
    const std::optional<std::string> bytes = package.read(relsName);
    // A part without links has no such member, so its absence is not an error.
    if (!bytes) return relationships;
    XmlReading xml(*bytes, package.path());
    while (xml.nextElement()) {
        if (!xml.is(QLatin1StringView("Relationship"))) continue;
        // An external target is an address outside the package and must not be resolved as a
        // member name.
        if (xml.attribute(QLatin1StringView("TargetMode")) == u"External") continue;
        relationships.push_back(
            {utf8(xml.attribute(QLatin1StringView("Id"))),
             utf8(xml.attribute(QLatin1StringView("Type"))),
             ResolvePartName(sourcePart, utf8(xml.attribute(QLatin1StringView("Target"))))});
    }
    return relationships;
}

// `kind` is the last segment of the type, such as "worksheet", which makes the match independent
// of the namespace before it. The first match wins; the pointer refers into the vector and lasts
// only while that is unchanged.
const PartRelationship* FindRelationship(const std::vector<PartRelationship>& relationships,
                                         std::string_view kind) {
    for (const PartRelationship& relationship : relationships) {
        const std::string_view type = relationship.type;
        // The size test keeps the index of the slash from wrapping, and the slash keeps "sheet"
        // from matching ".../worksheet".
        if (type.size() > kind.size() && type.ends_with(kind) &&
            type[type.size() - kind.size() - 1] == '/') {
            return &relationship;
        }
    }
    return nullptr;
}

std::string ContentTypeOf(ZipPackage& package, std::string_view member) {
    const std::optional<std::string> bytes = package.read("[Content_Types].xml");
    if (!bytes) return {};
    // Part names in the content types start with a slash, member names do not.
    const QString partName = u'/' + QString::fromUtf8(member.data(), qsizetype(member.size()));
    const std::size_t dot = member.rfind('.');
    const QString extension = dot == std::string_view::npos
                                  ? QString()
                                  : QString::fromStdString(std::string(member.substr(dot + 1)));
    std::string byExtension;
    XmlReading xml(*bytes, package.path());
    while (xml.nextElement()) {
        if (xml.is(QLatin1StringView("Override")) &&
            xml.attribute(QLatin1StringView("PartName")).compare(partName, Qt::CaseInsensitive) ==
                0) {
            // An Override for this very part beats a Default for its extension wherever it stands,
            // so a Default is only remembered until all elements are read.
            return utf8(xml.attribute(QLatin1StringView("ContentType")));
        }
        if (xml.is(QLatin1StringView("Default")) && !extension.isEmpty() &&
            xml.attribute(QLatin1StringView("Extension")).compare(extension, Qt::CaseInsensitive) ==
                0) {
            byExtension = utf8(xml.attribute(QLatin1StringView("ContentType")));
        }
    }
    // Empty when neither applies.
    return byExtension;
}

}  // namespace sheetfiles
