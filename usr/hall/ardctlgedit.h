// The hall document's catalogue commands: the building elements and the
// warm-air unit types edited in their catalogue windows, then saved.
#pragma once

// Each builds its catalogue owned by the main window, runs its editing and
// saves it when it was loaded or started anew. A catalogue that cannot be read
// is set aside and its exception stays pending for the command's caller.
void ArdEditHoleTypeCatalog();
void ArdEditAirHeaterTypeCatalog();
