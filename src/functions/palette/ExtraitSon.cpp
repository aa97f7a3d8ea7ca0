/*
 * Plays one span of the project's sound through a movie of its own, with a repeating timer that
 * stops playback once the movie's clock reaches the span's end.
 */
#include "functions/palette/ExtraitSon.h"

#include "stores/AppState.h"

#include "framework/io/FolderItem.h"
#include "framework/media/Movie.h"

namespace palette {

ExtraitSon::ExtraitSon()
{
    // The span's end is watched on the movie's own clock.
    garde_.Period = 20;
    garde_.Action = [this] {
        if (!film_ || !film_->IsPlaying() || film_->Time() >= fin_) arreter();
    };
}

ExtraitSon::~ExtraitSon() { arreter(); }

bool ExtraitSon::ouvrir()
{
    // The flag is set only once a state exists, so an earlier call leaves the attempt open, while
    // a missing file is not looked for twice.
    if (!essaye_ && etatExiste()) {
        essaye_ = true;
        const fw::FolderItem son = etat().CheminProjet.Child(QStringLiteral("SONS")).Child(QStringLiteral("projetSon.aif"));
        if (son.Exists()) film_ = fw::Movie::Open(son.NativePath());
    }
    return film_ != nullptr;
}

void ExtraitSon::arreter()
{
    garde_.Mode = 0;
    if (film_) film_->StopMBS();
}

bool ExtraitSon::jouer(double debut, double duree)
{
    // Stopping comes before the checks, so an empty span also silences what was playing.
    arreter();
    if (duree <= 0.0 || !ouvrir()) return false;
    film_->Time(debut);
    fin_ = debut + duree;
    film_->PlayMBS();
    garde_.Mode = 2;
    return true;
}

bool ExtraitSon::joue() const { return film_ && film_->IsPlaying(); }

}  // namespace palette
