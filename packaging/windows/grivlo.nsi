; The Windows installer:
;   makensis -DVERSION=... -DSTAGE=... -DUNINSTALL_LIST=... -DOUTFILE=...
; STAGE is the program's folder as `cmake --install` lays it out. Everything
; goes under Program Files; the crosswords live in each user's
; %APPDATA%\Grivlo\DATA, which uninstalling leaves alone.
; 64-bit, as the program it installs: a 32-bit installer would need WoW64.
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef STAGE
  !error "STAGE is not defined"
!endif
!ifndef UNINSTALL_LIST
  !error "UNINSTALL_LIST is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "grivlo-${VERSION}-setup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Grivlo"

Name "Grivlo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Grivlo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Grivlo ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "Grivlo"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Grivlo"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 Тарвелов and the Grivlo developers"

!define MUI_ICON "${STAGE}\grivlo.ico"
!define MUI_UNICON "${STAGE}\grivlo.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\grivlo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${Else}
    MessageBox MB_ICONSTOP "Grivlo работает только в 64-разрядной Windows." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Grivlo" SecProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  CreateShortcut "$SMPROGRAMS\Grivlo.lnk" "$INSTDIR\grivlo.exe" "" "$INSTDIR\grivlo.ico" 0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Grivlo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Grivlo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\grivlo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Ярлык на рабочем столе" SecDesktop
  SetShellVarContext all
  CreateShortcut "$DESKTOP\Grivlo.lnk" "$INSTDIR\grivlo.exe" "" "$INSTDIR\grivlo.ico" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Программа, её картинки, справки и словарь."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Значок Grivlo на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there goes, file by file (UNINSTALL_LIST is
; made from the same folder), and each folder only once it is empty: a folder
; chosen for the program that held other things keeps them, and the
; crosswords, in each user's own folder, stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Grivlo.lnk"
  Delete "$DESKTOP\Grivlo.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
