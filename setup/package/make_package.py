"""Usage: make_package.py OUT.msi NAME MAKER PRODUCT_CODE VERSION UPGRADE_CODE FILE...

Makes an installer package that puts the deliverables where the editor keeps them, and that runs
Sieveset and the shell extension's registration when it installs and when it removes them.
"""

import subprocess
import sys
import uuid
from pathlib import Path
from xml.sax.saxutils import quoteattr

# Whatever is not named here lies beside the editor, as Tendmate must. Pactview and the shell
# extension take the folder above their own for the editor's.
SUBFOLDERS = {
    "plugins": ("Notewise", "Speech"),
    "Shell Extensions": ("ZerbinaShellExtension",),
    "Viewer": ("Pactview",),
}

# The sequence numbers put the actions after InstallFiles (4000) and before RemoveFiles (3500).
SOURCE = r"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{product_code}" UpgradeCode="{upgrade_code}" Version="{version}" Language="1033"
           Name={name} Manufacturer={maker}>
    <Package InstallerVersion="200" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="files.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFilesFolder">
        <Directory Id="MakerFolder" Name="Velmo Software">
          <Directory Id="INSTALLLOCATION" Name="Velmo TesseloPDF">
            <Component Id="InstallFacts" Guid="{facts_guid}">
              <RegistryKey Root="HKLM" Key="SOFTWARE\Velmo Software\Velmo TesseloPDF">
                <RegistryValue Name="InstallPath" Type="string" Value="[INSTALLLOCATION]"
                               KeyPath="yes"/>
              </RegistryKey>
            </Component>
            {contents}
          </Directory>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Everything" Level="1"><ComponentRef Id="InstallFacts"/>{references}</Feature>
    <CustomAction Id="RegisterFilter" FileKey="Sieveset" ExeCommand="/I" Execute="deferred"
                  Impersonate="no" Return="ignore"/>
    <CustomAction Id="RemoveFilter" FileKey="Sieveset" ExeCommand="/U" Execute="deferred"
                  Impersonate="no" Return="ignore"/>
    <CustomAction Id="FindRegsvr32" Property="Regsvr32" Impersonate="yes"
                  Value="[WindowsFolder]system32\regsvr32.exe"/>
    <CustomAction Id="RegisterMenu" Property="Regsvr32" ExeCommand='/s "[#ZerbinaShellExtension]"'
                  Execute="deferred" Impersonate="no" Return="check"/>
    <CustomAction Id="RemoveMenu" Property="Regsvr32" ExeCommand='/s /u "[#ZerbinaShellExtension]"'
                  Execute="deferred" Impersonate="no" Return="ignore"/>
    <InstallExecuteSequence>
      <Custom Action="FindRegsvr32" Sequence="3470"/>
      <Custom Action="RegisterMenu" Sequence="4005">VersionNT64 AND NOT REMOVE</Custom>
      <Custom Action="RemoveMenu" Sequence="3480">VersionNT64 AND REMOVE</Custom>
      <Custom Action="RegisterFilter" Sequence="4010">NOT REMOVE</Custom>
      <Custom Action="RemoveFilter" Sequence="3490">REMOVE</Custom>
    </InstallExecuteSequence>
  </Product>
</Wix>
"""


def component_guid(upgrade_code, name):
    """A component keeps its identity from one build to the next."""
    return str(uuid.uuid5(uuid.UUID(upgrade_code), name)).upper()


def folder_contents(upgrade_code, files):
    components = {
        file.stem: f'<Component Id="{file.stem}" Guid="{component_guid(upgrade_code, file.stem)}">'
        f'<File Id="{file.stem}" Name="{file.name}" Source={quoteattr(str(file))} KeyPath="yes"/>'
        "</Component>"
        for file in files
    }
    contents = ""
    for number, (folder, names) in enumerate(SUBFOLDERS.items()):
        inside = "".join(components.pop(name, "") for name in names)
        contents += f'<Directory Id="Subfolder{number}" Name="{folder}">{inside}</Directory>'
    return contents + "".join(components.values())


def main(package, name, maker, product_code, version, upgrade_code, *paths):
    # wixl reads every source path as relative to the current folder.
    files = [Path(path).absolute().relative_to("/") for path in paths]
    source = Path(package).absolute().with_suffix(".wxs")
    source.parent.mkdir(parents=True, exist_ok=True)
    source.write_text(
        SOURCE.format(
            name=quoteattr(name),
            maker=quoteattr(maker),
            product_code=product_code.strip("{}"),
            version=version,
            upgrade_code=upgrade_code.strip("{}"),
            facts_guid=component_guid(upgrade_code, "InstallFacts"),
            contents=folder_contents(upgrade_code, files),
            references="".join(f'<ComponentRef Id="{file.stem}"/>' for file in files),
        )
    )
    subprocess.run(["wixl", "-a", "x86", "-o", Path(package).absolute(), source], cwd="/", check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
