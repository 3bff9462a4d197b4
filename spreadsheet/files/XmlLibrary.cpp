// libxml2, whose parser reads the XML parts of packages and whose HTML parser reads web pages
// saved as workbooks, loaded when first called (platform/LazyLibrary.h).
#include <libxml/HTMLparser.h>
#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "platform/LazyLibrary.h"

namespace {
// The one library object that every definition below names as its first argument. The name it is
// given is a macro this code does not define, so the build or the included header has to supply
// it.
LazyLibrary xml2(TETRAD_XML2_SONAME);
}  // namespace

// Each entry gives the library object, the return type, the function name, the parameter list and
// the parameter names again as arguments. Both lists are in parentheses so that their commas do
// not split the macro's own arguments. The types have to agree with the libxml2 headers above, and
// the names have to keep the parameters' order: size and terminate of htmlParseChunk are both int,
// so swapping them would still compile.
TETRAD_LAZY_FUNCTION(xml2, htmlParserCtxtPtr, htmlCreatePushParserCtxt,
                     (htmlSAXHandlerPtr sax, void* user_data, const char* chunk, int size,
                      const char* filename, xmlCharEncoding enc),
                     (sax, user_data, chunk, size, filename, enc))
TETRAD_LAZY_FUNCTION(xml2, int, htmlCtxtUseOptions, (htmlParserCtxtPtr ctxt, int options),
                     (ctxt, options))
TETRAD_LAZY_FUNCTION(xml2, int, htmlParseChunk,
                     (htmlParserCtxtPtr ctxt, const char* chunk, int size, int terminate),
                     (ctxt, chunk, size, terminate))
TETRAD_LAZY_FUNCTION(xml2, void, htmlFreeParserCtxt, (htmlParserCtxtPtr ctxt), (ctxt))
TETRAD_LAZY_FUNCTION(xml2, xmlCharEncodingHandlerPtr, xmlFindCharEncodingHandler,
                     (const char* name), (name))
TETRAD_LAZY_FUNCTION(xml2, int, xmlSwitchToEncoding,
                     (xmlParserCtxtPtr ctxt, xmlCharEncodingHandlerPtr handler), (ctxt, handler))
TETRAD_LAZY_FUNCTION(xml2, int, xmlCharEncCloseFunc, (xmlCharEncodingHandler * handler), (handler))
TETRAD_LAZY_FUNCTION(xml2, void, xmlStopParser, (xmlParserCtxtPtr ctxt), (ctxt))
TETRAD_LAZY_FUNCTION(xml2, xmlParserCtxtPtr, xmlCreatePushParserCtxt,
                     (xmlSAXHandlerPtr sax, void* user_data, const char* chunk, int size,
                      const char* filename),
                     (sax, user_data, chunk, size, filename))
TETRAD_LAZY_FUNCTION(xml2, int, xmlCtxtUseOptions, (xmlParserCtxtPtr ctxt, int options),
                     (ctxt, options))
TETRAD_LAZY_FUNCTION(xml2, int, xmlParseChunk,
                     (xmlParserCtxtPtr ctxt, const char* chunk, int size, int terminate),
                     (ctxt, chunk, size, terminate))
TETRAD_LAZY_FUNCTION(xml2, void, xmlFreeParserCtxt, (xmlParserCtxtPtr ctxt), (ctxt))
