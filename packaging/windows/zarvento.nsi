; The Windows installer: the programs and their DLLs into Program Files, an entry in the
; Start menu, an uninstaller known to Windows' "Apps", and the sample exercise file at
; C:\zarvento\Exer.txt where none is there yet. An installed copy is found and updated where
; it stands. It starts nothing itself: run from the elevated installer, the quiz would run
; as the administrator all day; the Start menu starts it as the signed-in user.
; packaging/windows/package defines VERSION, STAGE (the installed programs, scripts/windows/build),
; ICON, INSTALLS (what the installer puts in place, made from STAGE), UNINSTALLER (uninstall.exe,
; made from uninstall.nsi and signed first), OUTFILE, and SIGN where a key is given.
Unicode true
!ifdef SIGN ; the command that signs a program file in place, from packaging/windows/package
  !finalize `${SIGN} "%1"`
!endif
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zarvento"

Name "Zarvento ${VERSION}"
OutFile "${OUTFILE}"
; The key is read in .onInit, from the 64-bit registry the installer writes.
InstallDir "$PROGRAMFILES64\Zarvento"
BrandingText "Zarvento ${VERSION}"

Var installed ; what the folder page says of a copy found installed

!define MUI_ICON "${ICON}"
; Each page of the Modern UI puts a blank after the caption, as the subcaption it leaves
; empty: the caption is set again as each page shows.
!macro PAGE page
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW setCaption
  !insertmacro MUI_PAGE_${page}
!macroend
!define MUI_LICENSEPAGE_TEXT_TOP "O Zarvento é software livre, sob a licença MIT:"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW setCaption
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$installed"
!insertmacro PAGE DIRECTORY
!insertmacro PAGE INSTFILES
!insertmacro PAGE FINISH
!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "Zarvento"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Instalador do Zarvento"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "(c) 2026 The Zarvento developers, MIT License"

Function .onInit
  SetRegView 64
  StrCpy $installed "O Zarvento ${VERSION} será instalado na pasta abaixo."
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "" done
    ; "C:\Program Files\Zarvento\" and "C:\Program Files\Zarvento" are one folder.
    StrCpy $1 $0 1 -1
    StrCmp $1 "\" 0 +2
      StrCpy $0 $0 -1
    StrCpy $INSTDIR $0
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    StrCpy $installed "O Zarvento $1 está instalado em $0 e será atualizado para a versão ${VERSION} nessa mesma pasta; o arquivo de exercícios C:\zarvento\Exer.txt fica como está."
  done:
FunctionEnd

Function setCaption
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Instalação do Zarvento ${VERSION}"
FunctionEnd

Section
  !include "${INSTALLS}"
  File "/oname=uninstall.exe" "${UNINSTALLER}"

  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Zarvento.lnk" "$INSTDIR\zarvento.exe" "" "$INSTDIR\zarvento.exe" 0

  ; The quiz reads its arguments from this one place; an operator's file there is theirs.
  IfFileExists "C:\zarvento\Exer.txt" exerciseDone
    CreateDirectory "C:\zarvento"
    CopyFiles /SILENT "$INSTDIR\Exer.txt" "C:\zarvento\Exer.txt"
  exerciseDone:

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zarvento"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Zarvento developers"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zarvento.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd
