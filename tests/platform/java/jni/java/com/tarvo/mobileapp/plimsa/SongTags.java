package com.tarvo.mobileapp.plimsa;

import com.vexlo.test.PluginScript;

/** Who a song is, as the script's tags say. */
public final class SongTags {
  private final String title = PluginScript.songTitle;
  private final String artist = PluginScript.songArtist;

  SongTags() {}

  public String getTitle() {
    PluginScript.note("SongTags.getTitle");
    return title;
  }

  public String getArtist() {
    PluginScript.note("SongTags.getArtist");
    return artist;
  }
}
