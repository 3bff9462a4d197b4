// shapelib, the reader of dBase tables, loaded when first called (platform/LazyLibrary.h).
#include <shapefil.h>

#include "platform/LazyLibrary.h"

namespace {
// The library's file name comes from the build through TETRAD_SHAPELIB_SONAME. The object has
// internal linkage, so only the definitions below can go through it.
LazyLibrary shapelib(TETRAD_SHAPELIB_SONAME);
}  // namespace

// These are the functions that DbaseTable.cpp calls. An entry gives the library, the return type,
// the name, the parameters and then the same parameters as call arguments in the same order. The
// signatures have to agree with shapefil.h, which is why DBFOpenLL needs two forms.
TETRAD_LAZY_FUNCTION(shapelib, void, DBFClose, (DBFHandle hDBF), (hDBF))
TETRAD_LAZY_FUNCTION(shapelib, const char*, DBFGetCodePage, (DBFHandle psDBF), (psDBF))
TETRAD_LAZY_FUNCTION(shapelib, DBFFieldType, DBFGetFieldInfo,
                     (DBFHandle psDBF, int iField, char* pszFieldName, int* pnWidth,
                      int* pnDecimals),
                     (psDBF, iField, pszFieldName, pnWidth, pnDecimals))
// shapelib 1.6 (the one Windows builds have) takes the hooks as constant.
#if SHAPELIB_VERSION_MAJOR * 100 + SHAPELIB_VERSION_MINOR >= 106
TETRAD_LAZY_FUNCTION(shapelib, DBFHandle, DBFOpenLL,
                     (const char* pszDBFFile, const char* pszAccess, const SAHooks* psHooks),
                     (pszDBFFile, pszAccess, psHooks))
#else
TETRAD_LAZY_FUNCTION(shapelib, DBFHandle, DBFOpenLL,
                     (const char* pszDBFFile, const char* pszAccess, SAHooks* psHooks),
                     (pszDBFFile, pszAccess, psHooks))
#endif
TETRAD_LAZY_FUNCTION(shapelib, const char*, DBFReadTuple, (DBFHandle psDBF, int hEntity),
                     (psDBF, hEntity))
TETRAD_LAZY_FUNCTION(shapelib, void, SASetupDefaultHooks, (SAHooks * psHooks), (psHooks))
