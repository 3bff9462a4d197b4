; The Windows installer: makensis -DVERSION=1.3.0.0 -DSHIP=FOLDER -DOUT=FILE tetrad.nsi, where
; FOLDER holds what is shipped (tetrad.exe, its DLLs, plug-ins, translations and help). The
; installer is a 64-bit program, as the one it installs.
Target amd64-unicode
!include "MUI2.nsh"

!define NAME "Тетрадь учёта продаж"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tetrad"

Name "${NAME}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\tetrad"
InstallDirRegKey HKLM "Software\tetrad" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${NAME}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 tetrad developers, MIT License"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "tetrad"
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${SHIP}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tetrad.exe"
  WriteRegStr HKLM "Software\tetrad" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tetrad.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}.lnk"
  ; What the installer put there, and the folder once it is empty.
  Delete "$INSTDIR\tetrad.exe"
  Delete "$INSTDIR\tetrad-gui.exe"
  Delete "$INSTDIR\tetrad-access-reader.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\vorad.html"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\tetrad"
SectionEnd
