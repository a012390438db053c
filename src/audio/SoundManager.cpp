/*
 * Plays the battle's music, its cues and its field sounds on audio sources that all sit on one
 * object. A field sound passes several gates in turn: the sound toggle, the silenced flag and a
 * voice slot of its group. After that a take is drawn and the level is worked out, and a death
 * also lowers most other groups for a moment. LateUpdate reapplies the group volumes and moves the
 * second music stem towards what waves and bosses ask for. Awake must have created the sources
 * before anything can sound, and timing runs on real or unscaled time.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "progression/GlobalValue.h"

namespace game {

using platform::AudioSource;

namespace {

// Clips rendered in several takes (tools/synth makes "<clip>-2", "<clip>-3"...):
// the frequent one-shots, so a hit heard forty times a minute is not the same
// sample forty times.
struct VariantSet {
  // Serves both as the path to load and as the name to compare with, so it must equal the clip's
  // name() exactly.
  std::string_view clip;
  int takes;  // the clip itself counts as the first
};
constexpr VariantSet kVariants[] = {
    {"Sounds/CoinCollect", 3},          {"Sounds/Arsenal/ArrowHitEnemy", 3}, {"Sounds/Arsenal/CrossbowShot", 3},
    {"Sounds/Arsenal/ArcherShot", 3},   {"Sounds/Arsenal/SoldierArrowHit", 3}, {"Sounds/Arsenal/ArrowHitNothing", 2},
    {"Sounds/Arsenal/GrenadeExplode", 2}, {"Sounds/Arsenal/ShellBurst", 3}, {"Sounds/Enemies/BulletHitWall", 3},
    {"Sounds/Enemies/HitFlesh1", 2},    {"Sounds/Enemies/HitFlesh2", 2},     {"Sounds/Enemies/HitBone1", 2},
    {"Sounds/Enemies/HitBone2", 2},     {"Sounds/Enemies/HitArmor1", 2},     {"Sounds/Enemies/HitArmor2", 2},
    {"Sounds/Enemies/WallImpact", 3},
};

// A clip not in the table has one take, which makes Variant return it without drawing a number.
int TakesOf(std::string_view clip) {
  for (const VariantSet& v : kVariants)
    if (v.clip == clip) return v.takes;
  return 1;
}

// The groups a death ducks: everything of the field but the deaths themselves and
// the boosts, the player's own sign of a power in use.
bool Ducked(SoundGroup g) { return g != SoundGroup::Deaths && g != SoundGroup::Boost; }

// The test is case-sensitive and looks at the clip's name alone. A boss death clip without "Boss"
// in its name would neither lower the boss count nor duck more deeply.
bool IsBossDeath(const AudioClipRef& clip) { return clip && clip->name().find("Boss") != std::string::npos; }

}  // namespace

void SoundManager::Awake() {
  instance_ = this;
  AudioSource* music = gameObject()->AddComponent<AudioSource>();
  music->playOnAwake = false;
  music->loop = true;
  music->volume = 0.5f;
  // The scene's music comes in softly and fades as the scene goes.
  music->fadeIn = 1.0f;
  music->fadeOut = 0.5f;
  musicAudio = music;
  AudioSource* fx = gameObject()->AddComponent<AudioSource>();
  fx->playOnAwake = false;
  soundFx = fx;
  AudioSource* rise = gameObject()->AddComponent<AudioSource>();
  rise->playOnAwake = false;
  rise->loop = true;
  rise->fadeIn = music->fadeIn;
  rise->fadeOut = music->fadeOut;
  // Silent until Start or LateUpdate derives the volume from the music's.
  rise->volume = 0;
  riseAudio = rise;
  AudioSource* bed = gameObject()->AddComponent<AudioSource>();
  bed->playOnAwake = false;
  bed->loop = true;
  bed->fadeIn = 2.0f;
  bed->fadeOut = 0.5f;
  bedAudio = bed;
  for (auto& group : groupFx_) {
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->fadeOut = kFieldFade;  // heard when the field is silenced
    group = source;
  }
}

void SoundManager::LateUpdate() {
  ApplyGroupVolumes();
  // The rise follows the music's volume and mute, and moves towards what the battle asks, slowly.
  const float target = bossesOut_ > 0 ? 1.0f : riseTarget_;
  // Unscaled time keeps the rise moving while the game is slowed or paused. Going from 0.25 to 1
  // takes 2.25 seconds.
  const float step = static_cast<float>(platform::Time::unscaledDeltaTime()) / kRiseSeconds;
  // The min and max stop the last step at the target, so the level does not swing around it.
  rise_ = rise_ < target ? std::min(target, rise_ + step) : std::max(target, rise_ - step);
  if (AudioSource* rise = riseAudio.get(); rise && musicAudio) {
    rise->volume = musicAudio->volume * rise_;
    rise->mute = musicAudio->mute;
  }
}

float SoundManager::Intensity() {
  SoundManager* m = Instance();
  return m ? m->rise_ : 0;
}

void SoundManager::WaveStarted(int wave, int waves) {
  SoundManager* m = Instance();
  if (!m) return;
  PlaySfx(m->soundWaveStart, 1);
  // The first wave at the start level, the last at full.
  const float done = waves > 1 ? static_cast<float>(wave) / static_cast<float>(waves - 1) : 1.0f;
  // For wave 2 of 5, done is 2/4 and the target is 0.25 + 0.75 × 0.5 = 0.625. A single wave asks
  // for the full level at once.
  m->riseTarget_ = kRiseStart + (1 - kRiseStart) * std::clamp(done, 0.0f, 1.0f);
}

void SoundManager::BossEntered() {
  SoundManager* m = Instance();
  if (!m) return;
  // Counted even when the call itself is not heard, since the music depends on it. The matching
  // decrement comes from the boss's death clip in the grouped PlaySfx.
  ++m->bossesOut_;
  PlaySfx(m->soundBossEntry, 1);
}

// The check against zero keeps a surplus death from making the count negative, which would hide
// the next boss from LateUpdate.
void SoundManager::BossDied() {
  if (SoundManager* m = Instance(); m && m->bossesOut_ > 0) --m->bossesOut_;
}

void SoundManager::WallStruck() {
  if (SoundManager* m = Instance()) PlaySfx(m->soundWallImpact, 0.8f, SoundGroup::WallHits);
}

void SoundManager::WallHealth(float fraction) {
  SoundManager* m = Instance();
  if (!m || fraction <= 0) return;
  // Both limits are strict: exactly 0.3 gives no warning.
  const int due = fraction < kVeryLowWall ? 2 : fraction < kLowWall ? 1 : 0;
  // The level given never falls, so a repaired wall does not warn again. A drop from 0.5 straight
  // to 0.1 plays one warning, and the first level is then passed over.
  if (due <= m->wallWarnings_) return;
  m->wallWarnings_ = due;
  PlaySfx(m->soundLowWall, 1);
}

void SoundManager::PlayResultBed(bool victory) {
  SoundManager* m = Instance();
  if (!m || !m->bedAudio) return;
  AudioSource* bed = m->bedAudio.get();
  bed->clip = victory ? m->musicVictoryBed : m->musicDefeatBed;
  // The toggle is read once, as the bed starts; at volume 0 the bed still runs.
  bed->volume = GlobalValue::isMusic ? m->musicsGameVolume : 0;
  bed->Play();
}

// Xorshift never leaves a zero state, so the seed must not be zero. The top 24 bits fit a float
// exactly, which keeps the result below 1.
float SoundManager::DrawUnit() {
  soundRandom_ ^= soundRandom_ << 13;
  soundRandom_ ^= soundRandom_ >> 7;
  soundRandom_ ^= soundRandom_ << 17;
  return static_cast<float>(soundRandom_ >> 40) / static_cast<float>(1ull << 24);
}

AudioClipRef SoundManager::Variant(const AudioClipRef& clip) {
  const int takes = clip ? TakesOf(clip->name()) : 1;
  if (takes <= 1) return clip;
  // With three takes a draw of 0.5 gives 1, which is the "-2" clip; 0 is the clip itself.
  const int take = std::min(takes - 1, static_cast<int>(DrawUnit() * static_cast<float>(takes)));
  if (take == 0) return clip;
  if (take >= kMostTakes) {  // more takes than the kept ones: found each time
    AudioClipRef other = platform::AudioClip::Load(clip->name() + "-" + std::to_string(take + 1));
    return other ? other : clip;
  }
  // Points into takes_, so it holds only until the next entry is added.
  Takes* known = nullptr;
  for (Takes& t : takes_)
    if (t.clip == clip) known = &t;
  if (!known) known = &KeepTakes(clip, takes);
  const size_t slot = static_cast<size_t>(take - 1);
  const AudioClipRef& other = known->others[slot];
  // A take that did not load stays null in its slot, and the plain clip plays in its place without
  // another load.
  return other ? other : clip;
}

// The returned reference is valid only until takes_ grows again.
SoundManager::Takes& SoundManager::KeepTakes(const AudioClipRef& clip, int takes) {
  Takes& kept = takes_.emplace_back(Takes{clip, {}});
  for (int k = 1; k < std::min(takes, kMostTakes); ++k)
    kept.others[static_cast<size_t>(k - 1)] = platform::AudioClip::Load(clip->name() + "-" + std::to_string(k + 1));
  return kept;
}

platform::Routine SoundManager::KeepTakesCo() {
  // Once the battle has begun (never in the first frame, which should be
  // quick): a take first drawn late in a long battle would read its file in
  // the middle of play.
  co_await platform::WaitForSecondsRealtime(kKeepTakesAfter);
  for (const VariantSet& v : kVariants) {
    const AudioClipRef clip = platform::AudioClip::Load(v.clip);
    if (!clip) continue;
    // Variant may already have kept this clip during the wait; without the check it would get a
    // second entry.
    bool known = false;
    for (const Takes& t : takes_) known = known || t.clip == clip;
    if (!known) KeepTakes(clip, v.takes);
  }
}

float SoundManager::Duck(SoundGroup group) {
  SoundManager* m = Instance();
  if (!m || !Ducked(group)) return 1;
  const double now = platform::Time::realtimeAsDouble();
  // No timer ends a duck: the gain is worked out from the clock on each call. It stays at full
  // depth until duckUntil_, then climbs in a straight line, so a gain of 0.5 is back to 0.75
  // halfway through the release.
  if (now <= m->duckUntil_) return m->duckGain_;
  const double t = (now - m->duckUntil_) / kDuckRelease;
  return t >= 1 ? 1 : m->duckGain_ + (1 - m->duckGain_) * static_cast<float>(t);
}

void SoundManager::StartDuck(bool boss) {
  const double now = platform::Time::realtimeAsDouble();
  // Decibels to a linear factor: -6 gives about 0.50 and -10 about 0.32.
  const float gain = std::pow(10.0f, (boss ? kBossDuckDb : kDuckDb) / 20);
  const double until = now + (boss ? kBossDuckHold : kDuckHold);
  // A second death inside a duck holds it; a boss's deeper one wins.
  if (now > duckUntil_ + kDuckRelease || gain < duckGain_) duckGain_ = gain;
  // An ordinary death 0.2 seconds after a boss's would end at 0.35; the max keeps the boss's 0.6.
  duckUntil_ = std::max(duckUntil_, until);
  ApplyGroupVolumes();
}

void SoundManager::ApplyGroupVolumes() {
  // Group sources take the effects source's volume as their base, so a change made through
  // SoundVolume reaches them at the next update.
  const float volume = soundFx ? soundFx->volume : 1;
  for (int g = 0; g < kSoundGroups; ++g)
    if (AudioSource* source = groupFx_[static_cast<size_t>(g)].get())
      source->volume = volume * Duck(static_cast<SoundGroup>(g));
}

void SoundManager::SilenceField() {
  SoundManager* m = Instance();
  if (!m || m->fieldSilenced_) return;
  // Nothing here clears the flag, so the silence lasts for this manager's life. Sounds played
  // without a group are still heard.
  m->fieldSilenced_ = true;
  for (auto& group : m->groupFx_)
    if (group) group->Stop();  // each fades out over kFieldFade
}

bool SoundManager::FieldSilenced() {
  SoundManager* m = Instance();
  return m && m->fieldSilenced_;
}

void SoundManager::Start() {
  StartCoroutine(KeepTakesCo());
  // Must come before the rise is set up, because it sets the music volume that the rise is scaled
  // from.
  PlayMusic(musicsGame, musicsGameVolume);
  // The second stem starts in the same frame, so the two stay together round every loop.
  if (riseAudio && musicsGameRise && musicsGame) {
    riseAudio->clip = musicsGameRise;
    riseAudio->volume = musicAudio->volume * rise_;
    riseAudio->Play();
  }
}

// The list must not be empty. The draw uses the shared random generator, unlike the choice of
// take.
const AudioClipRef& SoundManager::Pick(const std::vector<AudioClipRef>& clips) {
  return clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlaySfx(const AudioClipRef& clip) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->soundFx.get());
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->soundFx.get(), volume);
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips) {
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySound(Pick(clips), m->soundFx.get());
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips, float volume) {
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySound(Pick(clips), m->soundFx.get(), volume);
}

namespace {
// TakeVoice and Sounding index a row of voiceEnds_ up to the group's limit without a bounds check,
// and a row has eight entries.
static_assert([] {
  for (int limit : kVoiceLimit)
    if (limit < 1 || limit > 8) return false;
  return true;
}());
}  // namespace

// Voices are never handed back; a slot is free once its end time has passed. The clip must not be
// null.
bool SoundManager::TakeVoice(SoundGroup group, const AudioClipRef& clip) {
  const auto g = static_cast<size_t>(group);
  const double now = platform::Time::realtimeAsDouble();
  auto& ends = voiceEnds_[g];
  for (int i = 0; i < kVoiceLimit[g]; ++i) {
    double& end = ends[static_cast<size_t>(i)];
    if (end > now) continue;
    const double length = clip->length();
    // A 0.2 second shot still holds its voice for 0.8 seconds, so with one voice a second shot 0.5
    // seconds later is dropped.
    end = now + (length > kVoiceHold[g] ? length : kVoiceHold[g]);
    return true;
  }
  return false;
}

// Counts held voices, so a short clip counts until its minimum hold is over.
int SoundManager::Sounding(SoundGroup group) {
  SoundManager* m = Instance();
  if (!m) return 0;
  const auto g = static_cast<size_t>(group);
  const double now = platform::Time::realtimeAsDouble();
  int n = 0;
  for (int i = 0; i < kVoiceLimit[g]; ++i) n += m->voiceEnds_[g][static_cast<size_t>(i)] > now ? 1 : 0;
  return n;
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume, SoundGroup group) {
  SoundManager* m = Instance();
  if (!m || !clip) return;
  // A boss's death brings the music down whether or not it is heard.
  if (group == SoundGroup::Deaths && IsBossDeath(clip)) BossDied();
  if (!GlobalValue::isSound || m->fieldSilenced_) return;
  const auto g = static_cast<size_t>(group);
  AudioSource* source = m->groupFx_[g].get();
  // TakeVoice comes last because it books the slot; a sound stopped by an earlier check must not
  // use one up.
  if (!source || !m->TakeVoice(group, clip)) return;
  const AudioClipRef take = m->Variant(clip);
  // Within a decibel either way, so repeats do not land at one level.
  const float jitter = 1 + (m->DrawUnit() - 0.5f) * 0.24f;
  // Only a death that got a voice ducks the field.
  if (group == SoundGroup::Deaths) m->StartDuck(IsBossDeath(clip));
  m->ApplyGroupVolumes();
  // A death asked for at 0.6 comes to 1.08 before jitter and is held to 1; a negative volume
  // becomes 0.
  const float scale = std::min(1.0f, std::max(0.0f, volume) * kGroupLevel[g] * jitter);
  source->PlayOneShot(take, IsBossDeath(clip) ? 1.0f : scale);
}

void SoundManager::PlaySfx(const std::vector<AudioClipRef>& clips, float volume, SoundGroup group) {
  // The clip is drawn even with the sound toggle off, so that setting does not shift the shared
  // random sequence.
  if (SoundManager* m = Instance(); m && !clips.empty()) PlaySfx(Pick(clips), volume, group);
}

void SoundManager::PlayMusic(const AudioClipRef& clip) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->musicAudio.get());
}

void SoundManager::PlayMusic(const AudioClipRef& clip, float volume) {
  if (SoundManager* m = Instance()) PlaySound(clip, m->musicAudio.get(), volume);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource* source) {
  SoundManager* m = Instance();
  if (!clip || !m || !source) return;
  // Music replaces what the source plays, while effects overlap on theirs.
  if (source == m->musicAudio.get()) {
    source->clip = clip;
    source->loop = true;
    source->Play();
    return;
  }
  // The effects source's own volume is the effects volume.
  source->PlayOneShot(clip, 1);
}

void SoundManager::PlaySound(const AudioClipRef& clip, AudioSource* source, float volume) {
  SoundManager* m = Instance();
  if (!clip || !m || !source) return;
  if (source == m->musicAudio.get()) {
    // With the toggle off the music still runs at volume 0, so raising the volume later brings it
    // in partway through.
    source->volume = GlobalValue::isMusic ? volume : 0;
    source->clip = clip;
    source->loop = true;
    source->Play();
    return;
  }
  if (!GlobalValue::isSound) return;
  source->PlayOneShot(clip, volume);  // heard at SoundVolume × volume
}

void SoundManager::PauseMusic(bool isPause) {
  // LateUpdate copies the mute to the rise, and both stems keep running in step.
  if (SoundManager* m = Instance(); m && m->musicAudio) m->musicAudio->mute = isPause;
}

float SoundManager::MusicVolume() {
  SoundManager* m = Instance();
  return m && m->musicAudio ? m->musicAudio->volume : 0;
}

void SoundManager::MusicVolume(float volume) {
  if (SoundManager* m = Instance(); m && m->musicAudio) m->musicAudio->volume = volume;
}

float SoundManager::SoundVolume() {
  SoundManager* m = Instance();
  return m && m->soundFx ? m->soundFx->volume : 0;
}

void SoundManager::SoundVolume(float volume) {
  if (SoundManager* m = Instance(); m && m->soundFx) m->soundFx->volume = volume;
}

void SoundManager::Click() {
  if (SoundManager* m = Instance()) PlaySfx(m->soundClick);
}

// The clip is this object's, but it plays through the newest manager's effects source.
void SoundManager::ClickBut() { PlaySfx(soundClick); }

}  // namespace game
