#pragma once
// The common part of every table manager: one table, loaded once, rows kept in file order and
// looked up by position. T is the manager itself, M its row class.
//
// A manager is a scene-wide component (SingleBehaviour): the first Instance() makes it, and it
// starts loading its table as it wakes. A manager made on its own (a local variable in a tool
// or test) is never woken and loads only what it is given.
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/ConfigTextLoader.h"
#include "game/core/config/TableReader.h"
#include "game/core/util/SingleBehaviour.h"

namespace game {

template <class T, class M>
class ConfigBase : public SingleBehaviour<T> {
    using Base = SingleBehaviour<T>;

public:
    using Row = M;

    static inline const std::string jsonFolderPath = "Assets/UIKit/Res/JsonText";

    /// The row class name, set when loading starts ("LevelBean").
    std::string pathName;
    /// The load has finished (also when the asset was missing).
    bool isLoadSuccess = false;
    /// The load is under way.
    bool isOnLoad = false;

    /// The one manager of this table. The first read creates it, and it starts its load as it wakes.
    static T* Instance() { return Base::Instance(); }
    /// The manager without starting a load, for tools and tests that fill it themselves.
    static T* InstanceWithoutLoading() {
        if (T* live = Base::instance.Get()) return live;
        _skipLoadOnWake = true;
        T* made = Base::Instance();
        _skipLoadOnWake = false;
        return made;
    }
    /// True once the manager has been created.
    static bool Exists() { return Base::HasInstance(); }
    /// Forgets the manager; the next read makes a fresh one. Its object is switched off at once
    /// (so no search finds it again) and destroyed at the end of the frame; loads still pending
    /// for it are dropped when they report.
    static void ResetInstance() {
        T* live = Base::instance.Get();
        Base::instance.Reset();
        if (!live) return;
        ++live->_loadTicket;
        if (engine::GameObject* go = live->gameObject()) {
            go->SetActive(false);
            engine::GameObject::Destroy(go);
        }
    }

    void Awake() override {
        if (!_skipLoadOnWake && !isOnLoad && !isLoadSuccess) RequestLoad();
    }

    /// The rows in file order. Callers must not change them.
    const std::vector<M>& GetAllData() const { return _data; }

    /// The row at 0-based position `id`. A position outside the table is a fault of the data:
    /// it is logged and an empty row stands in, so the game goes on.
    const M& GetDataBuyId(int id) const {
        if (id >= 0 && static_cast<size_t>(id) < _data.size()) return _data[static_cast<size_t>(id)];
        static const M empty{};
        engine::Log::Error("{}: no row at position {} (the table has {} rows)", AssetName(), id, _data.size());
        return empty;
    }

    /// "Level.txt": the row class name with every "Bean" removed.
    static std::string AssetName() { return TableReader::AssetNameForRow(M::RowClassName); }
    /// "Assets/UIKit/Res/JsonText/Level.txt".
    static std::string AssetAddress() { return jsonFolderPath + "/" + AssetName(); }

    /// Starts loading the table through the asset catalogue; OnLoaded or OnLoadMissing finishes it.
    void RequestLoad() {
        BeginLoad();
        const unsigned ticket = _loadTicket;
        std::weak_ptr<int> alive = _alive;
        ConfigTextLoader::LoadText(AssetAddress(), [this, ticket, alive](const std::string* text) {
            if (alive.expired() || ticket != _loadTicket) return;
            if (text)
                OnLoaded(*text, AssetAddress());
            else
                OnLoadMissing(AssetAddress());
            ConfigTables::OnCatalogueTableLoaded();
        });
    }

    /// The loaded text of the table: replaces the rows. Every fault found in it is logged and
    /// kept in GetLoadErrors(); the cells that read are kept.
    void OnLoaded(const std::string& text, const std::string& address) {
        (void)address;
        ++_loadTicket;
        _loadErrors.clear();
        try {
            TableReader::ReadRows(text, AssetName(), _data, _loadErrors);
        } catch (const std::exception& e) {
            // The JSON reader throws for what it cannot hold (a number too large for a double);
            // one bad text must not end the game, so the table is empty like a missing one.
            _data.clear();
            _loadErrors.push_back(AssetName() + ": not a readable table: " + ConfigTextLoader::ReaderFault(e));
        }
        FinishLoad();
    }

    /// No asset at the address: the table is empty and counts as loaded.
    void OnLoadMissing(const std::string& address) {
        ++_loadTicket;
        _loadErrors.clear();
        _data.clear();
        _loadErrors.push_back(AssetName() + ": no table asset at " + address);
        FinishLoad();
    }

    /// Loads the table from a file at once (tools, tests, the content check).
    void LoadFromFile(const std::filesystem::path& file) {
        BeginLoad();
        std::string text;
        if (ConfigTextLoader::ReadFile(file, text))
            OnLoaded(text, file.string());
        else
            OnLoadMissing(file.string());
    }

    /// The faults found by the last load, one line each ("Level.txt row 3, column "Wave": ...").
    const std::vector<std::string>& GetLoadErrors() const { return _loadErrors; }

protected:
    /// Runs after every load, for managers that prepare lookups from the rows.
    virtual void OnDataLoaded() {}

    /// A fault found while preparing the rows: logged and kept with the load's faults.
    void ReportLoadError(std::string line) {
        engine::Log::Error("{}", line);
        _loadErrors.push_back(std::move(line));
    }

    std::vector<M> _data;

private:
    void BeginLoad() {
        ++_loadTicket;
        isLoadSuccess = false;
        isOnLoad = true;
        pathName = std::string(M::RowClassName);
    }

    void FinishLoad() {
        for (const std::string& line : _loadErrors) engine::Log::Error("{}", line);
        OnDataLoaded();
        isLoadSuccess = true;
        isOnLoad = false;
    }

    static inline bool _skipLoadOnWake = false;
    std::vector<std::string> _loadErrors;
    unsigned _loadTicket = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
