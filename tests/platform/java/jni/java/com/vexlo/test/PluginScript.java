package com.vexlo.test;

import java.util.ArrayList;
import java.util.List;

/**
 * What the stand-ins of the plugin answer, set by the tests, and the calls they got, noted as
 * "Class.member(arguments)": the class by its last name segment, text quoted, an object by its
 * toString.
 */
public final class PluginScript {
  public static boolean ffmpegLoads;
  /** Polls that say a pick is under way before it ends. */
  public static int pickPolls;
  /** The item a pick ends with; a null file ends it without one. */
  public static String pickedUri;
  public static String pickedFile;
  /** Polls that find a conversion under way before it ends. */
  public static int conversionPolls;
  /** What a conversion writes, and where; a null WAV fails it. */
  public static String convertedWav;
  public static String convertedFolder;
  /** The tags every song has. */
  public static String songTitle;
  public static String songArtist;
  public static boolean startSucceeds;
  public static float position;

  private static final List<String> calls = new ArrayList<>();
  private static int activities;

  private PluginScript() {}

  /** Loads succeed, picks and conversions take two polls, and there is nothing to pick yet. */
  public static void reset() {
    ffmpegLoads = true;
    pickPolls = 2;
    pickedUri = null;
    pickedFile = null;
    conversionPolls = 2;
    convertedWav = null;
    convertedFolder = null;
    songTitle = "";
    songArtist = "";
    startSucceeds = true;
    position = 0f;
    calls.clear();
    activities = 0;
    com.tarvo.mobileapp.plimsa.SelectAudioActivity.reset();
  }

  public static void pick(String uri, String file) {
    pickedUri = uri;
    pickedFile = file;
  }

  public static void convertWith(String wav, String folder) {
    convertedWav = wav;
    convertedFolder = folder;
  }

  /** The calls noted since the reset, one a line. */
  public static String calls() {
    return String.join("\n", calls);
  }

  public static void note(String member, Object... arguments) {
    StringBuilder entry = new StringBuilder(member).append('(');
    for (int i = 0; i < arguments.length; i++) {
      if (i > 0) entry.append(", ");
      entry.append(arguments[i]);
    }
    calls.add(entry.append(')').toString());
  }

  public static String quoted(String text) {
    return "\"" + text + "\"";
  }

  public static int nextActivity() {
    return ++activities;
  }
}
