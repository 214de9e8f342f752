// The doll's 45 body parts, in the game's order: each is a direct child of the doll's body object
// and the name the hiding rules use. The content generator cuts the doll by the same table.
#pragma once
#include <array>
#include <string_view>

namespace atelier {

inline constexpr std::array<std::string_view, 45> kBodyPartNames = {
    "Glava",
    "Lakat_Levo",
    "Noga_Stopalo_Levo",
    "Podlaktica_Levo_C",
    "Podlaktica_Levo_B",
    "Podlaktica_Levo_A",
    "Saka_Levo",
    "Noga_Koleno_Levo",
    "Noga_List_Levo",
    "Noga_Clanak_Levo",
    "Rame_Vrat_Levo",
    "Rame_Grudi_Levo",
    "Rame_Levo",
    "Noga_Prepone_Levo",
    "Noga_Butina_Levo_Gore",
    "Noga_Butina_Levo_Dole",
    "Nadlaktica_Levo_B",
    "Nadlaktica_Levo_A",
    "Lakat_Desno",
    "Noga_Stopalo_Desno",
    "Podlaktica_Desno_C",
    "Podlaktica_Desno_B",
    "Podlaktica_Desno_A",
    "Saka_Desno",
    "Noga_Koleno_Desno",
    "Noga_List_Desno",
    "Noga_Clanak_Desno",
    "Rame_Vrat_Desno",
    "Rame_Grudi_Desno",
    "Rame_Desno",
    "Noga_Prepone_Desno",
    "Noga_Butina_Desno_Gore",
    "Noga_Butina_Desno_Dole",
    "Nadlaktica_Desno_B",
    "Nadlaktica_Desno_A",
    "Kukovi_Guza",
    "Stomak_Ledja_Dole",
    "Stomak_Ledja_Gore",
    "Grudi_Ledja_Dole",
    "Grudi_Ledja_Vrat",
    "Ledja",
    "Grudi_Gore",
    "Grudi_Ledja_Gore",
    "Pazuh_Levo",
    "Pazuh_Desno",
};

}  // namespace atelier
