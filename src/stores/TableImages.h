#pragma once
// The open project's pictures by id (etat().image). A picture whose file the table knows is held decoded while
// it is among the most recently asked within kOctets, the least recently asked going first beyond; one let go
// is read again from its file when next asked (on the asking thread), unless somebody still holds it (a shape
// of an annotation), whose copy then serves again. A picture set without a file is held until removed.
// Any thread may ask; a reading ahead runs on the workers, and one who asks for a picture a worker is reading
// waits for that reading (or, when no worker has taken it up yet, reads it itself): a file is not decoded twice.
// A picture asked at a size smaller than its own is decoded at that size and held under it, within the same bound.
// A look of a picture (fw::Picture::Shared) asked of the table is made once and held with the picture it is made
// of, in the same bound, and goes with it. What it holds is the pictures' share of the run's picture budget
// (fw::PictureBudget), which lets the least recently asked go when the run's kept pictures pass its bound.

#include "framework/graphics/Picture.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/threads/WorkerPool.h"

#include <QSize>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

class TableImages {
public:
    using Ref = std::shared_ptr<fw::Picture>;
    // What the decoded pictures with a file may take together (the run's table; a test's may take less).
    static constexpr std::size_t kOctets = std::size_t(256) << 20;

    explicit TableImages(std::size_t octets = kOctets);
    TableImages(const TableImages&) = delete;
    TableImages& operator=(const TableImages&) = delete;
    ~TableImages();

    // The picture, read from its file when it is not held; null for an id not set or a file that is no picture.
    Ref operator[](int id) const;
    // The picture to be drawn within `taille` (each side, proportions kept): the whole picture when it is held,
    // set without a file or not larger; otherwise decoded at that size and held under it.
    Ref dansLaTaille(int id, QSize taille) const;
    // Its look within `taille` (an invalid size: the whole picture), held with the picture it is made of: within a
    // size smaller than the picture, the picture at that size, made from the whole one when that is held.
    Ref dansLaTaille(int id, QSize taille, fw::Picture::Look look) const;
    // The picture's own size, from its header when it is not decoded (nothing is decoded); invalid when unknown.
    QSize taille(int id) const;
    // A number that names the picture's content for the run: another one once it is set again, never reused.
    std::uint64_t version(int id) const;
    // Held until removed or set again.
    void set(int id, Ref image);
    // Read from `fichier` when asked; `lue`, the picture read from it already, is held as the most recent.
    void setFichier(int id, std::filesystem::path fichier, Ref lue = nullptr);
    bool has(int id) const;
    // Whether it is decoded and held now (nothing is read).
    bool tenue(int id) const;
    void remove(int id);
    // Every entry goes; a reading ahead under way keeps nothing of it.
    void clear();
    int count() const;
    std::vector<int> ids() const;
    // What the decoded pictures with a file take now.
    std::size_t octetsTenus() const;
    // Those of `ids` that have a file and are not held, read on the workers and held as if just asked. With
    // `devant`, the pictures the user goes to (the page of the slide reached): read before every other reading
    // queued, and lectureDemandee() holds until they are.
    void prevoir(const std::vector<int>& ids, bool devant = false);
    // Whether a reading ahead is under way (queued, or on a worker until it has held what it read), of any
    // picture or of `id`'s.
    bool enLecture() const;
    bool enLecture(int id) const;
    // Whether a picture the user waits for is being read: one asked ahead with `devant`, or one that a caller
    // reads or waits for (a slide's page drawn); or whether the user is about to go to one (a hold made within
    // kAttenteUtilisateur, still living): the press that follows a resting pointer, and its frame, then find no
    // other work of the run's own on the cores. Work that is not the user's (the thumbnails made after an
    // opening) takes up no new picture meanwhile.
    bool lectureDemandee() const;
    // How long a hold keeps that work back: a hand presses within it after resting, or goes elsewhere.
    static constexpr std::chrono::milliseconds kAttenteUtilisateur{600};
    // A hold on a picture the user is about to see (the page of the slide under a resting pointer): it is read
    // first, as prevoir with `devant`, and once read stays decoded while the hold lives, whatever the table's
    // bound or the picture budget let go meanwhile (asked again, the same one serves, not decoded again), until
    // its entry is removed, set again or cleared. `quandLue` is called once, posted to the application's thread
    // (never without an application): true once the picture is decoded (at once when it is already), false when
    // it will not be (a file that is no picture, the entry changed first). Null, nothing called, for an id not set.
    class Tenue;
    std::shared_ptr<Tenue> tenirPourLUtilisateur(int id, std::function<void(bool lue)> quandLue);
    // How many pictures were decoded from their files so far (whole or at a size), by any thread.
    std::size_t decodages() const { return decodages_.load(); }

private:
    // What the recent list names: a whole picture (w = h = 0) or one decoded at a size.
    struct Cle {
        int id = 0, w = 0, h = 0;
        bool operator<(const Cle& o) const { return std::tie(id, w, h) < std::tie(o.id, o.w, o.h); }
        bool operator==(const Cle& o) const { return id == o.id && w == o.w && h == o.h; }
    };
    // The looks made of a held picture (WhiteTransparent, OnWhite), with the versions of its pixels and mask
    // they were made of.
    struct Vue {
        Ref image;
        std::uint64_t version = 0, masque = 0;
    };
    using Vues = std::array<Vue, 2>;
    struct Entree {
        Ref forte;
        std::weak_ptr<fw::Picture> faible;
        std::filesystem::path fichier;
        std::size_t octets = 0;
        bool rangee = false;
        std::list<Cle>::iterator place;
        Vues vues;
        QSize taille;  // its own, once known
        std::uint64_t version = 0;
        std::uint64_t usage = 0;  // the picture budget's stamp of its last asking
    };
    // A hold, told under the lock where its picture becomes held (tenir) or its reading fails (`quandLue`, empty
    // once told); its picture let go where the entry changes.
    struct Inscrite {
        std::weak_ptr<Tenue> tenue;
        std::function<void(bool)> quandLue;
        std::chrono::steady_clock::time_point faite;
    };
    struct Reduite {
        Ref image;
        std::size_t octets = 0;
        std::uint64_t usage = 0;
        std::list<Cle>::iterator place;
        Vues vues;
    };
    // A reading ahead of one picture, from its queueing until a worker has held what it read.
    struct Lecture {
        bool commencee = false;
        bool devant = false;
    };
    // What the readings ahead have to read, the next first: each job of the workers takes the first one when it
    // begins, so that one asked `devant` goes before those queued earlier.
    struct ALire {
        int id = 0;
        std::filesystem::path fichier;
        std::shared_ptr<Lecture> lecture;
        std::uint64_t generation = 0;
    };
    void lireLaSuivante() const;
    // dansLaTaille for a size smaller than the picture; a picture held whole is that whole one when `entiereSert`,
    // else made smaller from it.
    Ref enTaille(int id, QSize taille, bool entiereSert) const;
    // Under the lock.
    void tenir(int id, Entree& e, Ref image) const;
    void lacher(Entree& e) const;
    void faireDeLaPlace(const Cle& garde) const;
    // The least recently asked goes.
    void lacherPlusAncienne() const;
    std::uint64_t usagePlusAncienne() const;
    void oublierReduites(int id) const;
    Ref garder(int id, const std::filesystem::path& fichier, std::uint64_t generation, Ref lue) const;
    Ref lire(const std::filesystem::path& fichier) const;
    // Under the lock: the holds of `id` waiting get `image` and are told.
    void servirTenues(int id, const Ref& image) const;
    // Under the lock: the holds of `id` hold nothing more, those waiting told it will not come.
    void lacherTenues(int id) const;
    // Under the lock: a reading of `fichier` gave no picture; the holds of `id` let go, unless the entry changed
    // meanwhile.
    void lectureManquee(int id, const std::filesystem::path& fichier, std::uint64_t generation) const;

    mutable std::mutex lock_;
    mutable std::condition_variable luesAvance_;
    mutable std::map<int, Entree> entrees_;
    mutable std::map<Cle, Reduite> reduites_;
    mutable std::list<Cle> recentes_;  // held pictures with a file, least recently asked first
    mutable std::map<int, std::shared_ptr<Lecture>> enCours_;
    mutable std::deque<ALire> aLire_;
    mutable std::multimap<int, Inscrite> tenues_;
    // Callers reading a picture themselves, or waiting for a worker's reading of it.
    mutable std::atomic<int> demandes_{0};
    mutable std::atomic<std::size_t> decodages_{0};
    const std::size_t octetsMax_;
    mutable std::size_t octets_ = 0;
    std::uint64_t generation_ = 0;
    mutable fw::PictureBudget::Account compte_;
    // Destroyed first: a reading under way ends before the table goes.
    std::vector<fw::Task<void>> lectures_;
};

class TableImages::Tenue {
    friend class TableImages;
    Ref image_;  // set under the table's lock
};
