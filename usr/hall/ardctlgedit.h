// The hall document's catalogue commands: the building elements and the
// warm-air unit types edited in their catalogue windows, then saved.
#pragma once

// Each builds its catalogue owned by the main window, runs its editing and
// saves it when it was loaded or started anew. A failure (a catalogue that
// cannot be read is set aside) is reported here; nothing stays pending.
void ArdEditHoleTypeCatalog();
void ArdEditAirHeaterTypeCatalog();
