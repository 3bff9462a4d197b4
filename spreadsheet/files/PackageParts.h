#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/files/ZipPackage.h"

namespace sheetfiles {

// One relationship of a package part (Open Packaging Conventions): its id, its type URI and
// the part it leads to, as a member name resolved against the source part's folder.
struct PartRelationship {
    std::string id;
    std::string type;
    std::string target;
};

// The relationships of `sourcePart` ("" for the package itself, "xl/workbook.xml"), read from
// its .rels part; none when it has no such part. External targets are left out.
std::vector<PartRelationship> ReadRelationships(ZipPackage& package, std::string_view sourcePart);

// The relationship whose type URI ends with "/" + `kind` ("officeDocument", "styles").
const PartRelationship* FindRelationship(const std::vector<PartRelationship>& relationships,
                                         std::string_view kind);

// The content type that [Content_Types].xml gives the member (by its override, else by the
// default of its extension); empty when it gives none.
std::string ContentTypeOf(ZipPackage& package, std::string_view member);

// The member name of `target` seen from the folder of `sourcePart`: "worksheets/sheet1.xml"
// from "xl/workbook.xml" is "xl/worksheets/sheet1.xml", "/xl/styles.xml" is "xl/styles.xml".
std::string ResolvePartName(std::string_view sourcePart, std::string_view target);

}  // namespace sheetfiles
