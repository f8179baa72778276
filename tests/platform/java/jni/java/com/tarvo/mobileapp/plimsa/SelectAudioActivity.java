package com.tarvo.mobileapp.plimsa;

import android.app.Activity;
import com.vexlo.test.PluginScript;

/**
 * The plugin's picker: a pick ends after the script's number of polls that say it is under way,
 * with the script's item or without a file.
 */
public final class SelectAudioActivity {
  public static final int task_status_idle = 0;
  public static final int task_status_selecting = 1;
  public static final int task_status_success = 2;
  public static final int task_status_failed = 3;

  public static String pickedUri;

  private static int status = task_status_idle;
  private static int pollsLeft;
  private static String file = "";

  private SelectAudioActivity() {}

  public static void chooseFile(Activity activity) {
    PluginScript.note("SelectAudioActivity.chooseFile", activity);
    begin();
  }

  /** A file handed to the app from outside, taken as a pick. */
  public static void openFile(String path) {
    PluginScript.note("SelectAudioActivity.openFile", PluginScript.quoted(path));
    begin();
  }

  public static int getStatus() {
    PluginScript.note("SelectAudioActivity.getStatus");
    if (status == task_status_selecting && pollsLeft-- <= 0) {
      boolean picked = PluginScript.pickedFile != null;
      status = picked ? task_status_success : task_status_failed;
      pickedUri = picked ? PluginScript.pickedUri : null;
      file = picked ? PluginScript.pickedFile : "";
    }
    return status;
  }

  public static String getFile() {
    PluginScript.note("SelectAudioActivity.getFile");
    return file;
  }

  /** Back to no pick at all, for the next test. */
  public static void reset() {
    status = task_status_idle;
    pickedUri = null;
    file = "";
  }

  private static void begin() {
    // Whatever an earlier pick ended with is not this pick's answer.
    status = task_status_selecting;
    pollsLeft = PluginScript.pickPolls;
    pickedUri = null;
  }
}
