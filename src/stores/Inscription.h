#pragma once
// The one object of a kind that the application object owns for the run and registers while it exists (the
// run's state, the project's caches), so that the floors below the application reach it without knowing it.

#include <cassert>

template <class T>
class Inscription {
public:
    static T& courant()
    {
        assert(objet_ && "read before the application object registered it");
        return *objet_;
    }
    static bool existe() { return objet_ != nullptr; }
    // When made: the object; when it goes: nullptr.
    static void inscrire(T* objet)
    {
        assert((!objet || !objet_) && "registered once");
        objet_ = objet;
    }

private:
    static inline T* objet_ = nullptr;
};
