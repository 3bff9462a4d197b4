#pragma once

// Starts loading libgsf, which .xls and .ods files and zip packages are read and written with,
// on a thread of its own: the first such file then finds it loaded instead of waiting for it.
void PreloadWorkbookFileLibrary();
